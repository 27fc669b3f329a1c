// -T: call trees from the top function (-M), or from every function nothing calls ("main"
// first). The summary tree draws each function's subtree once and later refers back to the
// line where it was drawn; the detailed tree draws every call, however often. Both cut
// recursion and mark it.
#include <algorithm>
#include <cstdio>
#include <set>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

// The detailed tree of a large program can grow without bound; it stops at this many lines.
constexpr std::size_t kTreeLineLimit = 2'000'000;

std::vector<FunctionId> Roots(const ReportContext& context) {
  const ModelView& model = context.model;
  std::vector<FunctionId> roots;
  const std::string& top = context.settings.topFunction;
  for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
    const Held<Function> f = model.FunctionAt(i);
    if (!top.empty()) {
      if (f->name == top) roots.push_back(i);
      continue;
    }
    if (!f->Defined()) continue;
    bool called = false;
    for (const Call& c : model.CallsIn(i)) called |= c.caller != i;
    if (!called) roots.push_back(i);
  }
  std::stable_partition(roots.begin(), roots.end(), [&](FunctionId id) { return model.FunctionAt(id)->name == "main"; });
  return roots;
}

class TreeWriter {
 public:
  TreeWriter(const ReportContext& context, PageWriter& out, bool detailed)
      : context_(context), out_(out), detailed_(detailed), drawnAt_(context.model.FunctionCount(), 0) {
    const ModelView& model = context.model;
    Held<Function> before;
    for (FunctionId i = 0; i < static_cast<FunctionId>(model.FunctionCount()); ++i) {
      Held<Function> f = model.FunctionAt(i);
      if (i > 0 && f->name == before->name) shared_.insert(f->name);
      before = std::move(f);
    }
  }

  void Write() {
    const std::vector<FunctionId> roots = Roots(context_);
    if (roots.empty()) {
      out_.Line(context_.settings.topFunction.empty() ? "(no functions)"
                                                      : "(no function " + context_.settings.topFunction + ")");
      return;
    }
    for (const FunctionId root : roots) {
      if (cut_) break;
      Entry(root, "", "", false);
      Children(root, "");
      path_.clear();
      Emit("");
    }
  }

 private:
  std::string Label(FunctionId id, bool indirect) const {
    const Held<Function> held = context_.model.FunctionAt(id);
    const Function& f = *held;
    std::string label = (indirect ? "&" : "") + f.name;
    if (!f.Defined()) return label + " (external)";
    // A file's "(null)" is told apart by its file, whatever the switches.
    if (f.kind == FunctionKind::Null) return label + "  " + context_.model.FileName(f.definition.file);
    // -T 4 shows every function's place; a name that several functions share always shows it.
    if ((context_.settings.options.treePathNames != 0 || shared_.count(f.name) != 0) && context_.showFiles) {
      label += "  " + PlaceText(context_, f.definition);
    }
    return label;
  }

  void Emit(const std::string& text) {
    if (cut_) return;
    if (text.empty()) {
      out_.Line("");
      return;
    }
    if (number_ >= kTreeLineLimit) {
      out_.Line("(the tree stops here: more than " + std::to_string(kTreeLineLimit) + " lines)");
      cut_ = true;
      return;
    }
    ++number_;
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%6zu  ", number_);
    out_.Line(prefix + text);
  }

  // Writes one entry; true when its subtree is to be drawn below it.
  bool Entry(FunctionId id, const std::string& lead, const std::string& glyph, bool indirect) {
    const std::size_t index = static_cast<std::size_t>(id);
    std::string text = lead + glyph + Label(id, indirect);
    if (std::find(path_.begin(), path_.end(), id) != path_.end()) {
      Emit(text + " (recursive)");
      return false;
    }
    const bool hasCalls = !context_.model.CallsOut(id).empty();
    if (!detailed_ && hasCalls && drawnAt_[index] != 0) {
      Emit(text + " ... see line " + std::to_string(drawnAt_[index]));
      return false;
    }
    Emit(text);
    if (!detailed_) drawnAt_[index] = number_;
    return hasCalls;
  }

  void Children(FunctionId id, const std::string& lead) {
    path_.push_back(id);
    const auto groups = GroupCalls(context_.model.CallsOut(id), true);
    for (std::size_t g = 0; g < groups.size() && !cut_; ++g) {
      const bool last = g + 1 == groups.size();
      const TreeGlyphs& glyphs = context_.glyphs;
      if (Entry(groups[g].other, lead, last ? glyphs.last : glyphs.branch, groups[g].indirect)) {
        Children(groups[g].other, lead + (last ? glyphs.blank : glyphs.down));
      }
    }
    path_.pop_back();
  }

  const ReportContext& context_;
  PageWriter& out_;
  bool detailed_;
  std::vector<std::size_t> drawnAt_;
  std::set<std::string> shared_;
  std::vector<FunctionId> path_;
  std::size_t number_ = 0;
  bool cut_ = false;
};

}  // namespace

void WriteSummaryTree(const ReportContext& context, PageWriter& out) { TreeWriter(context, out, false).Write(); }

void WriteDetailedTree(const ReportContext& context, PageWriter& out) { TreeWriter(context, out, true).Write(); }

}  // namespace talvo

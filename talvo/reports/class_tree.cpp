// -~t: the C++ class tree: every class and struct under the classes it derives from, with its
// file and line. A class with several bases appears under each of them (its bases listed);
// a virtual base is marked on the line of the class that derives from it; the classes derived
// from it are drawn once, at its first place. Bases that no source defines head their own trees.
#include <algorithm>
#include <map>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

class ClassTreeWriter {
 public:
  ClassTreeWriter(const ReportContext& context, PageWriter& out) : context_(context), out_(out) {
    const std::size_t count = context.model.ClassCount();
    derived_.resize(count);
    drawnAt_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const Held<ClassInfo> c = context.model.ClassAt(static_cast<std::int32_t>(i));
      for (const BaseClass& b : c->bases) {
        if (b.id >= 0) {
          derived_[static_cast<std::size_t>(b.id)].push_back(static_cast<std::int32_t>(i));
        } else {
          external_[b.name].push_back(static_cast<std::int32_t>(i));
        }
      }
    }
  }

  void Write() {
    const std::size_t count = context_.model.ClassCount();
    if (count == 0) {
      out_.Line("(no classes or structs)");
      return;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (context_.model.ClassAt(static_cast<std::int32_t>(i))->bases.empty()) Node(static_cast<std::int32_t>(i), "", "", "");
    }
    for (const auto& [name, list] : external_) {
      Line(name + "  (not in the sources)");
      Children(list, "", name);
    }
  }

 private:
  void Line(const std::string& text) {
    out_.Line(text);
    ++lines_;
  }

  std::string BaseList(const ClassInfo& c) const {
    std::string text;
    for (const BaseClass& b : c.bases) {
      text += (text.empty() ? "" : ", ") + std::string(b.isVirtual ? "virtual " : "") +
              (b.access.empty() || b.access == "public" ? "" : b.access + " ") + b.name;
    }
    return text;
  }

  // `base`: the name of the base this line hangs under (for the virtual mark).
  void Node(std::int32_t id, const std::string& lead, const std::string& glyph, const std::string& base) {
    const Held<ClassInfo> held = context_.model.ClassAt(id);
    const ClassInfo& c = *held;
    std::string text = lead + glyph + c.name;
    for (const BaseClass& b : c.bases) {
      if (b.name == base && b.isVirtual) text += " (virtual)";
    }
    text += "  " + std::string(c.isStruct ? "struct" : "class") + "  " + PlaceText(context_, c.definition);
    if (c.bases.size() > 1) text += "  bases: " + BaseList(c);
    if (drawnAt_[static_cast<std::size_t>(id)] != 0 && !derived_[static_cast<std::size_t>(id)].empty()) {
      Line(text + "  (see above)");
      return;
    }
    Line(text);
    drawnAt_[static_cast<std::size_t>(id)] = lines_;
    const std::string inner = lead + (glyph.empty()                      ? ""
                                      : glyph == context_.glyphs.last ? context_.glyphs.blank
                                                                       : context_.glyphs.down);
    Children(derived_[static_cast<std::size_t>(id)], inner, c.name);
  }

  void Children(const std::vector<std::int32_t>& list, const std::string& lead, const std::string& base) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      Node(list[k], lead, k + 1 == list.size() ? context_.glyphs.last : context_.glyphs.branch, base);
    }
  }

  const ReportContext& context_;
  PageWriter& out_;
  std::vector<std::vector<std::int32_t>> derived_;
  std::map<std::string, std::vector<std::int32_t>> external_;
  std::vector<std::size_t> drawnAt_;
  std::size_t lines_ = 0;
};

}  // namespace

void WriteClassTree(const ReportContext& context, PageWriter& out) { ClassTreeWriter(context, out).Write(); }

}  // namespace talvo

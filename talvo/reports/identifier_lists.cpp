// -R: identifier references: the system list of identifiers, the function summary of the
// identifiers each function uses, the cross-reference sorted by function, and the system
// cross-reference sorted by identifier. -Y 4 leaves out #define constants, -Y 8 locals and
// parameters, -Y 16 adds typedefs; -~p names members by their own names rather than
// "tag.member". A reference's line carries its access: "=" assigned, "+" read and changed
// (++, --, compound assignment), "&" address taken, nothing for a read.
#include <algorithm>
#include <map>
#include <numeric>
#include <span>

#include "talvo/reports/report_text.h"

namespace talvo {
namespace {

const char* AccessMark(Access access) {
  switch (access) {
    case Access::Write: return "=";
    case Access::ReadWrite: return "+";
    case Access::Address: return "&";
    case Access::Read: break;
  }
  return "";
}

bool Shown(const ReportContext& context, const Identifier& id) {
  const settings::OptionSet& o = context.settings.options;
  switch (id.kind) {
    case IdentifierKind::Constant: return o.suppressDefineConstants == 0;
    case IdentifierKind::Local:
    case IdentifierKind::Parameter: return o.suppressLocals == 0;
    case IdentifierKind::Typedef: return o.displayTypedefs != 0;
    default: return true;
  }
}

void AddName(std::string& line, const ReportContext& context, const IdentifierRow& id) {
  if (id->kind == IdentifierKind::Member && context.settings.options.splitStructTag == 0) {
    line += id.owner;
    line += '.';
  }
  line += id.name;
}

std::string NameOf(const ReportContext& context, const IdentifierRow& id) {
  std::string name;
  AddName(name, context, id);
  return name;
}

// The identifiers shown, in the order of their names as shown.
std::vector<IdentifierId> ShownIdentifiers(const ReportContext& context) {
  unsigned kinds = 0;
  for (unsigned k = 0; k <= static_cast<unsigned>(IdentifierKind::Enumerator); ++k) {
    Identifier probe;
    probe.kind = static_cast<IdentifierKind>(k);
    if (Shown(context, probe)) kinds |= 1u << k;
  }
  return context.model.ByShownName(kinds, context.settings.options.splitStructTag == 0);
}

void AddFunctionName(std::string& line, const ModelView& model, FunctionId id) {
  if (id == kNoFunction) {
    line += "(outside functions)";
  } else {
    line += model.FunctionAt(id)->name;
  }
}

std::string FunctionName(const ModelView& model, FunctionId id) {
  std::string name;
  AddFunctionName(name, model, id);
  return name;
}

// "12, 14=, main.c:20+", added to `line`: the places of the references `refs`, the file named
// where it changes from `home`.
void AddPlaces(std::string& line, const ReportContext& context, std::span<const Reference> refs, FileId home) {
  FileId current = home;
  bool first = true;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const Reference& r = refs[i];
    if (i > 0 && refs[i - 1].place == r.place && refs[i - 1].access == r.access) continue;
    if (!first) line += ", ";
    first = false;
    if (r.place.file != current && context.showFiles) {
      line += context.model.FileName(r.place.file);
      line += ':';
    }
    current = r.place.file;
    line += std::to_string(r.place.line);
    line += AccessMark(r.access);
  }
}

std::size_t NameWidth(const ReportContext& context, const std::vector<IdentifierId>& list) {
  std::size_t width = 11;
  for (const IdentifierId id : list) {
    width = std::max(width, DisplayWidth(NameOf(context, context.model.IdentifierAt(id))) + 1);
  }
  return width;
}

// Per function, the references of shown identifiers, by identifier (as listed), then place:
// the functions by number, the references outside every function last.
class ByFunction {
 public:
  ByFunction(const ReportContext& context, const std::vector<IdentifierId>& list) {
    const ModelView& model = context.model;
    // Counted per function first, so that each function's references are placed at once; the
    // identifiers are taken in the order listed, so each function's come in that order.
    const std::size_t outside = model.FunctionCount();
    auto slot = [&](const Reference& r) { return r.function == kNoFunction ? outside : static_cast<std::size_t>(r.function); };
    std::vector<std::uint32_t> from(outside + 2, 0);
    for (const IdentifierId id : list) {
      for (const Reference& r : model.ReferencesOf(id)) ++from[slot(r) + 1];
    }
    for (std::size_t f = 0; f <= outside; ++f) {
      if (from[f + 1] > 0) {
        functions_.push_back(f == outside ? kNoFunction : static_cast<FunctionId>(f));
        bounds_.emplace_back(from[f], from[f] + from[f + 1]);
      }
      from[f + 1] += from[f];
    }
    refs_.resize(from[outside + 1]);
    std::vector<std::uint32_t> next(from.begin(), from.end() - 1);
    for (const IdentifierId id : list) {
      for (const Reference& r : model.ReferencesOf(id)) refs_[next[slot(r)]++] = r;
    }
  }
  // The functions with references, in the order the function reports use.
  const std::vector<FunctionId>& Functions() const { return functions_; }
  // The references of the k-th of them.
  std::span<const Reference> Of(std::size_t k) const {
    return {refs_.data() + bounds_[k].first, bounds_[k].second - bounds_[k].first};
  }

 private:
  std::vector<FunctionId> functions_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> bounds_;
  std::vector<Reference> refs_;
};

}  // namespace

void WriteIdentifierList(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const std::size_t name = NameWidth(context, list);
  std::size_t type = 5;
  for (const IdentifierId id : list) type = std::max(type, DisplayWidth(model.IdentifierAt(id).type) + 1);
  type = std::min<std::size_t>(type, 32);
  out.SetHeading({Pad("Identifier", name) + Pad("Kind", 11) + Pad("Type", type) + "Place", ""});
  std::string line;
  for (const IdentifierId id : list) {
    const IdentifierRow i = model.IdentifierAt(id);
    line.clear();
    AddName(line, context, i);
    PadFrom(line, 0, name);
    AddColumn(line, IdentifierKindName(i->kind), 11);
    AddColumn(line, i.type, type);
    AddPlace(line, context, i->definition);
    if (i->function != kNoFunction) {
      line += "  in ";
      AddFunctionName(line, model, i->function);
    }
    if (i->kind == IdentifierKind::Member && context.settings.options.splitStructTag != 0) {
      line += "  of ";
      line += i.owner;
    }
    out.Line(line, name + 11);
  }
  out.Line("");
  out.Line(std::to_string(list.size()) + " identifiers.");
}

void WriteIdentifierSummary(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const ByFunction refs(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  for (std::size_t k = 0; k < refs.Functions().size(); ++k) {
    const FunctionId function = refs.Functions()[k];
    std::string names;
    IdentifierId last = -1;
    for (const Reference& r : refs.Of(k)) {
      if (r.identifier == last) continue;
      last = r.identifier;
      if (!names.empty()) names += ", ";
      AddName(names, context, model.IdentifierAt(r.identifier));
    }
    const std::string where = function == kNoFunction ? "" : "  " + WhereText(context, *model.FunctionAt(function));
    out.Line(FunctionName(model, function) + where);
    out.Line(indent + "uses: " + names, indent.size() + 6);
    out.Line("");
  }
}

void WriteIdentifierXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const ByFunction refs(context, list);
  const std::size_t name = NameWidth(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Function  Place", indent + Pad("Identifier", name) + Pad("Kind", 11) +
                                         "Lines (= assigned, + changed, & address taken)", ""});
  for (std::size_t n = 0; n < refs.Functions().size(); ++n) {
    const FunctionId function = refs.Functions()[n];
    Held<Function> held;
    if (function != kNoFunction) held = model.FunctionAt(function);
    const Function* f = function == kNoFunction ? nullptr : &*held;
    out.Line(FunctionName(model, function) + (f != nullptr ? "  " + WhereText(context, *f) : std::string()));
    const std::span<const Reference> entries = refs.Of(n);
    std::string line;
    for (std::size_t k = 0; k < entries.size();) {
      std::size_t j = k;
      while (j < entries.size() && entries[j].identifier == entries[k].identifier) ++j;
      const IdentifierRow id = model.IdentifierAt(entries[k].identifier);
      const FileId home = f != nullptr ? f->definition.file : entries[k].place.file;
      line.assign(indent);
      AddName(line, context, id);
      PadFrom(line, indent.size(), name);
      AddColumn(line, IdentifierKindName(id->kind), 11);
      AddPlaces(line, context, entries.subspan(k, j - k), home);
      out.Line(line, indent.size() + name + 11);
      k = j;
    }
    out.Line("");
  }
}

void WriteIdentifierSystemXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  std::size_t name = 9;
  for (FunctionId f = 0; f < static_cast<FunctionId>(model.FunctionCount()); ++f) {
    name = std::max(name, DisplayWidth(model.FunctionAt(f)->name) + 1);
  }
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Identifier  Kind  Type  Place",
                  indent + Pad("Function", name) + "Lines (= assigned, + changed, & address taken)", ""});
  std::string line;
  std::vector<Reference> byFunction;  // one identifier's references, by function, then place
  for (const IdentifierId id : list) {
    const IdentifierRow i = model.IdentifierAt(id);
    line.clear();
    AddName(line, context, i);
    line += "  ";
    line += IdentifierKindName(i->kind);
    if (!i.type.empty()) {
      line += "  ";
      line += i.type;
    }
    line += "  ";
    AddPlace(line, context, i->definition);
    out.Line(line);
    const HeldSpan<Reference> refs = model.ReferencesOf(id);
    byFunction.assign(refs.begin(), refs.end());
    std::stable_sort(byFunction.begin(), byFunction.end(),
                     [](const Reference& a, const Reference& b) { return a.function < b.function; });
    if (byFunction.empty()) out.Line(indent + "(not referenced)");
    for (std::size_t k = 0; k < byFunction.size();) {
      std::size_t j = k;
      while (j < byFunction.size() && byFunction[j].function == byFunction[k].function) ++j;
      line.assign(indent);
      AddColumn(line, FunctionName(model, byFunction[k].function), name);
      AddPlaces(line, context, std::span<const Reference>(byFunction).subspan(k, j - k), i->definition.file);
      out.Line(line, indent.size() + name);
      k = j;
    }
    out.Line("");
  }
}

}  // namespace talvo

// -R: identifier references: the system list of identifiers, the function summary of the
// identifiers each function uses, the cross-reference sorted by function, and the system
// cross-reference sorted by identifier. -Y 4 leaves out #define constants, -Y 8 locals and
// parameters, -Y 16 adds typedefs; -~p names members by their own names rather than
// "tag.member". A reference's line carries its access: "=" assigned, "+" read and changed
// (++, --, compound assignment), "&" address taken, nothing for a read.
#include <algorithm>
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

// The kinds of identifiers shown (bit 1 << kind).
unsigned ShownKinds(const ReportContext& context) {
  unsigned kinds = 0;
  for (unsigned k = 0; k <= static_cast<unsigned>(IdentifierKind::Enumerator); ++k) {
    Identifier probe;
    probe.kind = static_cast<IdentifierKind>(k);
    if (Shown(context, probe)) kinds |= 1u << k;
  }
  return kinds;
}

// Each identifier shown, in the order of their names as shown, with its references when asked.
void EachShown(const ReportContext& context, bool withReferences, const ModelView::ShownVisit& visit) {
  context.model.EachByShownName(ShownKinds(context), context.settings.options.splitStructTag == 0, withReferences, visit);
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

// "12, 14=, main.c:20+", added to `line`: the places of the references `refs` (with a place
// and an access each), the file named where it changes from `home`.
template <class Ref>
void AddPlaces(std::string& line, const ReportContext& context, std::span<const Ref> refs, FileId home) {
  FileId current = home;
  bool first = true;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const Ref& r = refs[i];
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

// The width of the name column: the longest name shown.
std::size_t NameWidth(const ReportContext& context) {
  std::size_t width = 11;
  std::string name;
  EachShown(context, false, [&](const IdentifierRow& id, std::span<const Reference>) {
    name.clear();
    AddName(name, context, id);
    width = std::max(width, DisplayWidth(name) + 1);
  });
  return width;
}

// Each function's references to the identifiers shown, by identifier (as listed), then place:
// the functions by number, the references outside every function last.
void EachFunction(const ReportContext& context, const ModelView::FunctionVisit& visit) {
  context.model.EachFunctionsReferences(ShownKinds(context), context.settings.options.splitStructTag == 0, visit);
}

}  // namespace

void WriteIdentifierList(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  // The widths of the columns first, then the lines.
  std::size_t name = 11, type = 5, count = 0;
  std::string line;
  EachShown(context, false, [&](const IdentifierRow& i, std::span<const Reference>) {
    line.clear();
    AddName(line, context, i);
    name = std::max(name, DisplayWidth(line) + 1);
    type = std::max(type, DisplayWidth(i.type) + 1);
    ++count;
  });
  type = std::min<std::size_t>(type, 32);
  out.SetHeading({Pad("Identifier", name) + Pad("Kind", 11) + Pad("Type", type) + "Place", ""});
  EachShown(context, false, [&](const IdentifierRow& i, std::span<const Reference>) {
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
  });
  out.Line("");
  out.Line(std::to_string(count) + " identifiers.");
}

void WriteIdentifierSummary(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::string indent = context.extraIndent ? "    " : "";
  std::string names;
  EachFunction(context, [&](FunctionId function, std::span<const ModelView::ShownReference> refs) {
    names.clear();
    IdentifierId last = -1;
    for (const ModelView::ShownReference& r : refs) {
      if (r.identifier == last) continue;
      last = r.identifier;
      if (!names.empty()) names += ", ";
      names += r.name;
    }
    const std::string where = function == kNoFunction ? "" : "  " + WhereText(context, *model.FunctionAt(function));
    out.Line(FunctionName(model, function) + where);
    out.Line(indent + "uses: " + names, indent.size() + 6);
    out.Line("");
  });
}

void WriteIdentifierXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  const std::size_t name = NameWidth(context);
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Function  Place", indent + Pad("Identifier", name) + Pad("Kind", 11) +
                                         "Lines (= assigned, + changed, & address taken)", ""});
  std::string line;
  EachFunction(context, [&](FunctionId function, std::span<const ModelView::ShownReference> entries) {
    Held<Function> held;
    if (function != kNoFunction) held = model.FunctionAt(function);
    const Function* f = function == kNoFunction ? nullptr : &*held;
    out.Line(FunctionName(model, function) + (f != nullptr ? "  " + WhereText(context, *f) : std::string()));
    for (std::size_t k = 0; k < entries.size();) {
      std::size_t j = k;
      while (j < entries.size() && entries[j].identifier == entries[k].identifier) ++j;
      const FileId home = f != nullptr ? f->definition.file : entries[k].place.file;
      line.assign(indent);
      line += entries[k].name;
      PadFrom(line, indent.size(), name);
      AddColumn(line, IdentifierKindName(entries[k].kind), 11);
      AddPlaces(line, context, entries.subspan(k, j - k), home);
      out.Line(line, indent.size() + name + 11);
      k = j;
    }
    out.Line("");
  });
}

void WriteIdentifierSystemXref(const ReportContext& context, PageWriter& out) {
  const ModelView& model = context.model;
  std::size_t name = 9;
  for (FunctionId f = 0; f < static_cast<FunctionId>(model.FunctionCount()); ++f) {
    name = std::max(name, DisplayWidth(model.FunctionAt(f)->name) + 1);
  }
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Identifier  Kind  Type  Place",
                  indent + Pad("Function", name) + "Lines (= assigned, + changed, & address taken)", ""});
  std::string line;
  std::vector<Reference> byFunction;  // one identifier's references, by function, then place
  EachShown(context, true, [&](const IdentifierRow& i, std::span<const Reference> refs) {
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
  });
}

}  // namespace talvo

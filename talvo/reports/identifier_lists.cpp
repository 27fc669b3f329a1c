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

void AddName(std::string& line, const ReportContext& context, const Identifier& id) {
  if (id.kind == IdentifierKind::Member && context.settings.options.splitStructTag == 0) {
    line += context.program.Text(id.owner);
    line += '.';
  }
  line += context.program.Text(id.name);
}

std::string NameOf(const ReportContext& context, const Identifier& id) {
  std::string name;
  AddName(name, context, id);
  return name;
}

// The name as shown, in up to three pieces ("tag", ".", "member"), so that names are compared
// without being put together.
struct ShownName {
  std::string_view parts[3];
  ShownName(const ReportContext& context, const Identifier& id) {
    if (id.kind == IdentifierKind::Member && context.settings.options.splitStructTag == 0) {
      parts[0] = context.program.Text(id.owner);
      parts[1] = ".";
    }
    parts[2] = context.program.Text(id.name);
  }
  // Compares the joined texts byte for byte, as std::string does.
  bool operator<(const ShownName& other) const {
    std::size_t i = 0, j = 0, at = 0, otherAt = 0;
    while (true) {
      while (i < 3 && at == parts[i].size()) ++i, at = 0;
      while (j < 3 && otherAt == other.parts[j].size()) ++j, otherAt = 0;
      if (i == 3 || j == 3) return i == 3 && j < 3;
      const std::size_t n = std::min(parts[i].size() - at, other.parts[j].size() - otherAt);
      if (const int c = parts[i].substr(at, n).compare(other.parts[j].substr(otherAt, n)); c != 0) return c < 0;
      at += n;
      otherAt += n;
    }
  }
};

// The identifiers shown, in the order of their names as shown.
std::vector<IdentifierId> ShownIdentifiers(const ReportContext& context) {
  const Program& program = context.program;
  std::vector<IdentifierId> list;
  for (std::size_t i = 0; i < program.identifiers.size(); ++i) {
    if (Shown(context, program.identifiers[i])) list.push_back(static_cast<IdentifierId>(i));
  }
  std::stable_sort(list.begin(), list.end(), [&](IdentifierId a, IdentifierId b) {
    return ShownName(context, program.identifiers[static_cast<std::size_t>(a)]) <
           ShownName(context, program.identifiers[static_cast<std::size_t>(b)]);
  });
  return list;
}

std::string_view FunctionName(const Program& program, FunctionId id) {
  if (id == kNoFunction) return "(outside functions)";
  return program.functions[static_cast<std::size_t>(id)].name;
}

// "12, 14=, main.c:20+", added to `line`: the places of the references refs[0..count), the
// file named where it changes from `home`.
void AddPlaces(std::string& line, const ReportContext& context, const Reference* const* refs, std::size_t count,
               FileId home) {
  FileId current = home;
  bool first = true;
  for (std::size_t i = 0; i < count; ++i) {
    const Reference& r = *refs[i];
    if (i > 0 && refs[i - 1]->place == r.place && refs[i - 1]->access == r.access) continue;
    if (!first) line += ", ";
    first = false;
    if (r.place.file != current && context.showFiles) {
      line += context.program.FileName(r.place.file);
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
    width = std::max(width, DisplayWidth(NameOf(context, context.program.identifiers[static_cast<std::size_t>(id)])) + 1);
  }
  return width;
}

// Per function, the references of shown identifiers, by identifier (as listed), then place:
// the functions by number, the references outside every function last.
class ByFunction {
 public:
  ByFunction(const ReportContext& context, const std::vector<IdentifierId>& list) {
    const Program& program = context.program;
    constexpr std::uint32_t kHidden = ~std::uint32_t{0};
    std::vector<std::uint32_t> rank(program.identifiers.size(), kHidden);
    for (std::size_t k = 0; k < list.size(); ++k) rank[static_cast<std::size_t>(list[k])] = static_cast<std::uint32_t>(k);
    // Counted per function first, so that each function's references are placed at once.
    const std::size_t outside = program.functions.size();
    auto slot = [&](const Reference& r) { return r.function == kNoFunction ? outside : static_cast<std::size_t>(r.function); };
    std::vector<std::uint32_t> from(outside + 2, 0);
    for (const Reference& r : program.references) {
      if (rank[static_cast<std::size_t>(r.identifier)] != kHidden) ++from[slot(r) + 1];
    }
    for (std::size_t f = 0; f <= outside; ++f) {
      if (from[f + 1] > 0) functions_.push_back(f == outside ? kNoFunction : static_cast<FunctionId>(f));
      from[f + 1] += from[f];
    }
    refs_.resize(from[outside + 1]);
    std::vector<std::uint32_t> next(from.begin(), from.end() - 1);
    for (const Reference& r : program.references) {
      if (rank[static_cast<std::size_t>(r.identifier)] != kHidden) refs_[next[slot(r)]++] = &r;
    }
    for (const FunctionId f : functions_) {
      const std::size_t s = f == kNoFunction ? outside : static_cast<std::size_t>(f);
      bounds_.emplace_back(from[s], from[s + 1]);
      std::stable_sort(refs_.begin() + from[s], refs_.begin() + from[s + 1], [&](const Reference* a, const Reference* b) {
        return rank[static_cast<std::size_t>(a->identifier)] < rank[static_cast<std::size_t>(b->identifier)];
      });
    }
  }
  // The functions with references, in the order the function reports use.
  const std::vector<FunctionId>& Functions() const { return functions_; }
  // The references of the k-th of them.
  std::span<const Reference* const> Of(std::size_t k) const {
    return {refs_.data() + bounds_[k].first, bounds_[k].second - bounds_[k].first};
  }

 private:
  std::vector<FunctionId> functions_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> bounds_;
  std::vector<const Reference*> refs_;
};

}  // namespace

void WriteIdentifierList(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const std::size_t name = NameWidth(context, list);
  std::size_t type = 5;
  for (const IdentifierId id : list) {
    type = std::max(type, DisplayWidth(program.Text(program.identifiers[static_cast<std::size_t>(id)].type)) + 1);
  }
  type = std::min<std::size_t>(type, 32);
  out.SetHeading({Pad("Identifier", name) + Pad("Kind", 11) + Pad("Type", type) + "Place", ""});
  std::string line;
  for (const IdentifierId id : list) {
    const Identifier& i = program.identifiers[static_cast<std::size_t>(id)];
    line.clear();
    AddName(line, context, i);
    PadFrom(line, 0, name);
    AddColumn(line, IdentifierKindName(i.kind), 11);
    AddColumn(line, program.Text(i.type), type);
    AddPlace(line, context, i.definition);
    if (i.function != kNoFunction) {
      line += "  in ";
      line += FunctionName(program, i.function);
    }
    if (i.kind == IdentifierKind::Member && context.settings.options.splitStructTag != 0) {
      line += "  of ";
      line += program.Text(i.owner);
    }
    out.Line(line, name + 11);
  }
  out.Line("");
  out.Line(std::to_string(list.size()) + " identifiers.");
}

void WriteIdentifierSummary(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const ByFunction refs(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  for (std::size_t k = 0; k < refs.Functions().size(); ++k) {
    const FunctionId function = refs.Functions()[k];
    std::string names;
    IdentifierId last = -1;
    for (const Reference* r : refs.Of(k)) {
      if (r->identifier == last) continue;
      last = r->identifier;
      names += (names.empty() ? "" : ", ") + NameOf(context, program.identifiers[static_cast<std::size_t>(r->identifier)]);
    }
    const std::string where = function == kNoFunction ? "" : "  " + WhereText(context, program.functions[static_cast<std::size_t>(function)]);
    out.Line(std::string(FunctionName(program, function)) + where);
    out.Line(indent + "uses: " + names, indent.size() + 6);
    out.Line("");
  }
}

void WriteIdentifierXref(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const ByFunction refs(context, list);
  const std::size_t name = NameWidth(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Function  Place", indent + Pad("Identifier", name) + Pad("Kind", 11) +
                                         "Lines (= assigned, + changed, & address taken)", ""});
  for (std::size_t n = 0; n < refs.Functions().size(); ++n) {
    const FunctionId function = refs.Functions()[n];
    const Function* f = function == kNoFunction ? nullptr : &program.functions[static_cast<std::size_t>(function)];
    out.Line(std::string(FunctionName(program, function)) + (f != nullptr ? "  " + WhereText(context, *f) : std::string()));
    const std::span<const Reference* const> entries = refs.Of(n);
    std::string line;
    for (std::size_t k = 0; k < entries.size();) {
      std::size_t j = k;
      while (j < entries.size() && entries[j]->identifier == entries[k]->identifier) ++j;
      const Identifier& id = program.identifiers[static_cast<std::size_t>(entries[k]->identifier)];
      const FileId home = f != nullptr ? f->definition.file : entries[k]->place.file;
      line.assign(indent);
      AddName(line, context, id);
      PadFrom(line, indent.size(), name);
      AddColumn(line, IdentifierKindName(id.kind), 11);
      AddPlaces(line, context, entries.data() + k, j - k, home);
      out.Line(line, indent.size() + name + 11);
      k = j;
    }
    out.Line("");
  }
}

void WriteIdentifierSystemXref(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  std::size_t name = 9;
  for (const Function& f : program.functions) name = std::max(name, DisplayWidth(f.name) + 1);
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Identifier  Kind  Type  Place",
                  indent + Pad("Function", name) + "Lines (= assigned, + changed, & address taken)", ""});
  // The references of each identifier are contiguous in the model: find each run once.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs(program.identifiers.size(), {0, 0});
  for (std::size_t i = 0; i < program.references.size();) {
    std::size_t j = i;
    while (j < program.references.size() && program.references[j].identifier == program.references[i].identifier) ++j;
    runs[static_cast<std::size_t>(program.references[i].identifier)] = {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)};
    i = j;
  }
  std::string line;
  std::vector<const Reference*> byFunction;  // one identifier's references, by function, then place
  for (const IdentifierId id : list) {
    const Identifier& i = program.identifiers[static_cast<std::size_t>(id)];
    line.clear();
    AddName(line, context, i);
    line += "  ";
    line += IdentifierKindName(i.kind);
    if (const std::string_view type = program.Text(i.type); !type.empty()) {
      line += "  ";
      line += type;
    }
    line += "  ";
    AddPlace(line, context, i.definition);
    out.Line(line);
    byFunction.clear();
    for (std::size_t r = runs[static_cast<std::size_t>(id)].first; r < runs[static_cast<std::size_t>(id)].second; ++r) {
      byFunction.push_back(&program.references[r]);
    }
    std::stable_sort(byFunction.begin(), byFunction.end(),
                     [](const Reference* a, const Reference* b) { return a->function < b->function; });
    if (byFunction.empty()) out.Line(indent + "(not referenced)");
    for (std::size_t k = 0; k < byFunction.size();) {
      std::size_t j = k;
      while (j < byFunction.size() && byFunction[j]->function == byFunction[k]->function) ++j;
      line.assign(indent);
      AddColumn(line, FunctionName(program, byFunction[k]->function), name);
      AddPlaces(line, context, byFunction.data() + k, j - k, i.definition.file);
      out.Line(line, indent.size() + name);
      k = j;
    }
    out.Line("");
  }
}

}  // namespace talvo

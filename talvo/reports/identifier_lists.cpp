// -R: identifier references: the system list of identifiers, the function summary of the
// identifiers each function uses, the cross-reference sorted by function, and the system
// cross-reference sorted by identifier. -Y 4 leaves out #define constants, -Y 8 locals and
// parameters, -Y 16 adds typedefs; -~p names members by their own names rather than
// "tag.member". A reference's line carries its access: "=" assigned, "+" read and changed
// (++, --, compound assignment), "&" address taken, nothing for a read.
#include <algorithm>
#include <map>
#include <numeric>

#include "talvo/reports/report_text.h"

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

std::string NameOf(const ReportContext& context, const Identifier& id) {
  if (id.kind != IdentifierKind::Member || context.settings.options.splitStructTag != 0) return id.name;
  return id.owner + "." + id.name;
}

// The identifiers shown, in the order of their names as shown.
std::vector<IdentifierId> ShownIdentifiers(const ReportContext& context) {
  const Program& program = context.program;
  std::vector<IdentifierId> list;
  std::vector<std::string> names(program.identifiers.size());
  for (std::size_t i = 0; i < program.identifiers.size(); ++i) {
    if (!Shown(context, program.identifiers[i])) continue;
    names[i] = NameOf(context, program.identifiers[i]);
    list.push_back(static_cast<IdentifierId>(i));
  }
  std::stable_sort(list.begin(), list.end(), [&](IdentifierId a, IdentifierId b) {
    return names[static_cast<std::size_t>(a)] < names[static_cast<std::size_t>(b)];
  });
  return list;
}

std::string FunctionName(const Program& program, FunctionId id) {
  return id == kNoFunction ? "(outside functions)" : program.functions[static_cast<std::size_t>(id)].name;
}

// "12, 14=, main.c:20+": the places of references, the file named where it changes from `home`.
std::string PlacesText(const ReportContext& context, const std::vector<const Reference*>& refs, FileId home) {
  std::string text;
  FileId current = home;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const Reference& r = *refs[i];
    if (i > 0 && refs[i - 1]->place == r.place && refs[i - 1]->access == r.access) continue;
    if (!text.empty()) text += ", ";
    if (r.place.file != current && context.showFiles) text += context.program.FileName(r.place.file) + ":";
    current = r.place.file;
    text += std::to_string(r.place.line) + AccessMark(r.access);
  }
  return text;
}

std::size_t NameWidth(const ReportContext& context, const std::vector<IdentifierId>& list) {
  std::size_t width = 11;
  for (const IdentifierId id : list) {
    width = std::max(width, DisplayWidth(NameOf(context, context.program.identifiers[static_cast<std::size_t>(id)])) + 1);
  }
  return width;
}

// Per function, the references of shown identifiers, by identifier (as listed), then place.
std::map<FunctionId, std::vector<std::pair<std::size_t, const Reference*>>> ByFunction(
    const ReportContext& context, const std::vector<IdentifierId>& list) {
  std::vector<std::size_t> rank(context.program.identifiers.size(), 0);
  std::vector<bool> shown(context.program.identifiers.size(), false);
  for (std::size_t k = 0; k < list.size(); ++k) {
    rank[static_cast<std::size_t>(list[k])] = k;
    shown[static_cast<std::size_t>(list[k])] = true;
  }
  std::map<FunctionId, std::vector<std::pair<std::size_t, const Reference*>>> result;
  for (const Reference& r : context.program.references) {
    if (shown[static_cast<std::size_t>(r.identifier)]) {
      result[r.function].push_back({rank[static_cast<std::size_t>(r.identifier)], &r});
    }
  }
  for (auto& [function, refs] : result) {
    std::stable_sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  return result;
}

// The functions in the order the function reports use: by name (kNoFunction last).
std::vector<FunctionId> FunctionOrder(const std::map<FunctionId, std::vector<std::pair<std::size_t, const Reference*>>>& refs) {
  std::vector<FunctionId> order;
  for (const auto& entry : refs) order.push_back(entry.first);
  std::stable_partition(order.begin(), order.end(), [](FunctionId id) { return id != kNoFunction; });
  return order;
}

}  // namespace

void WriteIdentifierList(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const std::size_t name = NameWidth(context, list);
  std::size_t type = 5;
  for (const IdentifierId id : list) {
    type = std::max(type, DisplayWidth(program.identifiers[static_cast<std::size_t>(id)].type) + 1);
  }
  type = std::min<std::size_t>(type, 32);
  out.SetHeading({Pad("Identifier", name) + Pad("Kind", 11) + Pad("Type", type) + "Place", ""});
  for (const IdentifierId id : list) {
    const Identifier& i = program.identifiers[static_cast<std::size_t>(id)];
    std::string line = Pad(NameOf(context, i), name) + Pad(IdentifierKindName(i.kind), 11) + Pad(i.type, type) +
                       PlaceText(context, i.definition);
    if (i.function != kNoFunction) line += "  in " + FunctionName(program, i.function);
    if (i.kind == IdentifierKind::Member && context.settings.options.splitStructTag != 0) line += "  of " + i.owner;
    out.Line(line, name + 11);
  }
  out.Line("");
  out.Line(std::to_string(list.size()) + " identifiers.");
}

void WriteIdentifierSummary(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const auto refs = ByFunction(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  for (const FunctionId function : FunctionOrder(refs)) {
    std::string names;
    std::size_t last = static_cast<std::size_t>(-1);
    for (const auto& [rank, r] : refs.at(function)) {
      if (rank == last) continue;
      last = rank;
      names += (names.empty() ? "" : ", ") + NameOf(context, program.identifiers[static_cast<std::size_t>(r->identifier)]);
    }
    const std::string where = function == kNoFunction ? "" : "  " + WhereText(context, program.functions[static_cast<std::size_t>(function)]);
    out.Line(FunctionName(program, function) + where);
    out.Line(indent + "uses: " + names, indent.size() + 6);
    out.Line("");
  }
}

void WriteIdentifierXref(const ReportContext& context, PageWriter& out) {
  const Program& program = context.program;
  const std::vector<IdentifierId> list = ShownIdentifiers(context);
  const auto refs = ByFunction(context, list);
  const std::size_t name = NameWidth(context, list);
  const std::string indent = context.extraIndent ? "    " : "";
  out.SetHeading({"Function  Place", indent + Pad("Identifier", name) + Pad("Kind", 11) +
                                         "Lines (= assigned, + changed, & address taken)", ""});
  for (const FunctionId function : FunctionOrder(refs)) {
    const Function* f = function == kNoFunction ? nullptr : &program.functions[static_cast<std::size_t>(function)];
    out.Line(FunctionName(program, function) + (f != nullptr ? "  " + WhereText(context, *f) : std::string()));
    const auto& entries = refs.at(function);
    for (std::size_t k = 0; k < entries.size();) {
      std::vector<const Reference*> group;
      std::size_t j = k;
      for (; j < entries.size() && entries[j].first == entries[k].first; ++j) group.push_back(entries[j].second);
      const Identifier& id = program.identifiers[static_cast<std::size_t>(entries[k].second->identifier)];
      const FileId home = f != nullptr ? f->definition.file : group.front()->place.file;
      out.Line(indent + Pad(NameOf(context, id), name) + Pad(IdentifierKindName(id.kind), 11) + PlacesText(context, group, home),
               indent.size() + name + 11);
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
  std::vector<std::pair<std::size_t, std::size_t>> runs(program.identifiers.size(), {0, 0});
  for (std::size_t i = 0; i < program.references.size();) {
    std::size_t j = i;
    while (j < program.references.size() && program.references[j].identifier == program.references[i].identifier) ++j;
    runs[static_cast<std::size_t>(program.references[i].identifier)] = {i, j};
    i = j;
  }
  for (const IdentifierId id : list) {
    const Identifier& i = program.identifiers[static_cast<std::size_t>(id)];
    out.Line(NameOf(context, i) + "  " + IdentifierKindName(i.kind) + (i.type.empty() ? "" : "  " + i.type) + "  " +
             PlaceText(context, i.definition));
    std::map<FunctionId, std::vector<const Reference*>> byFunction;
    for (std::size_t r = runs[static_cast<std::size_t>(id)].first; r < runs[static_cast<std::size_t>(id)].second; ++r) {
      byFunction[program.references[r].function].push_back(&program.references[r]);
    }
    if (byFunction.empty()) out.Line(indent + "(not referenced)");
    for (const auto& [function, refs] : byFunction) {
      out.Line(indent + Pad(FunctionName(program, function), name) + PlacesText(context, refs, i.definition.file),
               indent.size() + name);
    }
    out.Line("");
  }
}

/*
 * Answers the reports from a Program in memory, mostly with pointers and spans into its vectors,
 * so the Program must outlive them and stay unchanged; calls in are copied out instead. The
 * listings by name rest on ByShownName, which picks identifiers by kind and sorts them.
 * EachByShownName visits that list as it stands, while EachFunctionsReferences turns it into ranks
 * and uses them to filter, group and order the references.
 */
#include "talvo/model/model_view.h"

#include <algorithm>

namespace talvo {
namespace {

// An id that is negative or past the end of the table gives 0, the same as no handle, so the table
// may be shorter than the elements or empty.
std::int64_t HandleOf(const std::vector<std::int64_t>& handles, std::int32_t id) {
  return id >= 0 && static_cast<std::size_t>(id) < handles.size() ? handles[static_cast<std::size_t>(id)] : 0;
}

}  // namespace

// Walks both names piece by piece, comparing the longest stretch that lies within one piece on
// each side. "s" "." "x" against an untagged "s.y" compares "s", then ".", then "x" with "y", and
// is less. Empty pieces are stepped over first, so n is at least 1 and every round advances.
bool ShownName::operator<(const ShownName& other) const {
  std::size_t i = 0, j = 0, at = 0, otherAt = 0;
  while (true) {
    while (i < 3 && at == parts[i].size()) ++i, at = 0;
    while (j < 3 && otherAt == other.parts[j].size()) ++j, otherAt = 0;
    // A name that ends first is a prefix of the other and sorts before it; when both end together
    // they are equal, which must give false for the sort to work.
    if (i == 3 || j == 3) return i == 3 && j < 3;
    const std::size_t n = std::min(parts[i].size() - at, other.parts[j].size() - otherAt);
    if (const int c = parts[i].substr(at, n).compare(other.parts[j].substr(otherAt, n)); c != 0) return c < 0;
    at += n;
    otherAt += n;
  }
}

const SourceStructure& ProgramView::FileFacts(FileId file) const {
  return program_.structure[static_cast<std::size_t>(file)];
}

HeldSpan<Call> RunOfCalls(const std::vector<Call>& calls, const CallLists& out, FunctionId id) {
  const std::span<const std::uint32_t> list = out[static_cast<std::size_t>(id)];
  if (list.empty()) return {};
  // Uses just the first index and the length, so it holds only while a function's calls lie side
  // by side: a list of 7, 8, 9 gives calls[7] to calls[9] without copying.
  return {nullptr, std::span<const Call>(calls).subspan(list.front(), list.size())};
}

HeldSpan<Call> GatheredCalls(const std::vector<Call>& calls, const CallLists& in, FunctionId id) {
  const std::span<const std::uint32_t> list = in[static_cast<std::size_t>(id)];
  if (list.empty()) return {};
  auto gathered = std::make_shared<std::vector<Call>>();
  gathered->reserve(list.size());
  for (const std::uint32_t c : list) gathered->push_back(calls[c]);
  // Calls from different callers are scattered, hence the copy. The span points at the vector's
  // elements on the heap, so it stays good when the pointer to the vector is moved into the
  // result.
  const std::span<const Call> items(*gathered);
  return {std::move(gathered), items};
}

IdentifierRow ProgramView::IdentifierAt(IdentifierId id) const {
  const Identifier& i = program_.identifiers[static_cast<std::size_t>(id)];
  return {nullptr, &i, program_.Text(i.name), program_.Text(i.type), program_.Text(i.owner)};
}

HeldSpan<Reference> ProgramView::ReferencesOf(IdentifierId id) const {
  const auto& refs = program_.references;
  // The binary search needs the references sorted by identifier, which also puts those of one
  // identifier in a single run.
  const auto first = std::lower_bound(refs.begin(), refs.end(), id,
                                      [](const Reference& r, IdentifierId i) { return r.identifier < i; });
  auto last = first;
  while (last != refs.end() && last->identifier == id) ++last;
  return {nullptr, std::span<const Reference>(&*first, static_cast<std::size_t>(last - first))};
}

std::vector<IdentifierId> ProgramView::ByShownName(unsigned kinds, bool tagged) const {
  const Program& p = program_;
  std::vector<IdentifierId> list;
  for (std::size_t i = 0; i < p.identifiers.size(); ++i) {
    if ((kinds >> static_cast<unsigned>(p.identifiers[i].kind) & 1) != 0) list.push_back(static_cast<IdentifierId>(i));
  }
  auto shown = [&](IdentifierId id) {
    const Identifier& i = p.identifiers[static_cast<std::size_t>(id)];
    return ShownName(p.Text(i.owner), p.Text(i.name), tagged && i.kind == IdentifierKind::Member);
  };
  // Stable, because the list was filled in id order and equal names must keep it.
  std::stable_sort(list.begin(), list.end(), [&](IdentifierId a, IdentifierId b) { return shown(a) < shown(b); });
  return list;
}

void ProgramView::EachByShownName(unsigned kinds, bool tagged, bool withReferences, const ShownVisit& visit) const {
  for (const IdentifierId id : ByShownName(kinds, tagged)) {
    visit(IdentifierAt(id), withReferences ? ReferencesOf(id).items() : std::span<const Reference>());
  }
}

void ProgramView::EachFunctionsReferences(unsigned kinds, bool tagged, const FunctionVisit& visit) const {
  const Program& p = program_;
  const std::vector<IdentifierId> list = ByShownName(kinds, tagged);
  constexpr std::uint32_t kHidden = ~std::uint32_t{0};
  // An identifier's position in the shown order, or kHidden when its kind was not asked for; it
  // serves both as the filter and as the sort key below.
  std::vector<std::uint32_t> rank(p.identifiers.size(), kHidden);
  for (std::size_t k = 0; k < list.size(); ++k) rank[static_cast<std::size_t>(list[k])] = static_cast<std::uint32_t>(k);
  // Counted per function first, so that each function's references are placed at once, then
  // put in the order of their identifiers.
  const std::size_t outside = p.functions.size();
  auto slot = [&](const Reference& r) { return r.function == kNoFunction ? outside : static_cast<std::size_t>(r.function); };
  // Counts go one place up, so that the running sum turns them into starts. With two functions
  // having 2 and 0 references and 1 outside, {0, 2, 0, 1} becomes {0, 2, 2, 3}: slot f covers
  // from[f] up to from[f + 1].
  std::vector<std::uint32_t> from(outside + 2, 0);
  for (const Reference& r : p.references) {
    if (rank[static_cast<std::size_t>(r.identifier)] != kHidden) ++from[slot(r) + 1];
  }
  for (std::size_t f = 0; f <= outside; ++f) from[f + 1] += from[f];
  std::vector<const Reference*> refs(from[outside + 1]);
  // A copy of the starts that moves on as the slots fill; from itself must stay intact to mark the
  // bounds later.
  std::vector<std::uint32_t> next(from.begin(), from.end() - 1);
  for (const Reference& r : p.references) {
    if (rank[static_cast<std::size_t>(r.identifier)] != kHidden) refs[next[slot(r)]++] = &r;
  }
  std::string names;
  std::vector<std::size_t> ends;
  std::vector<ShownReference> shown;
  for (std::size_t f = 0; f <= outside; ++f) {
    if (from[f] == from[f + 1]) continue;
    const auto first = refs.begin() + from[f], last = refs.begin() + from[f + 1];
    std::stable_sort(first, last, [&](const Reference* a, const Reference* b) {
      return rank[static_cast<std::size_t>(a->identifier)] < rank[static_cast<std::size_t>(b->identifier)];
    });
    names.clear();
    ends.clear();
    for (auto r = first; r != last; ++r) {
      const Identifier& i = p.identifiers[static_cast<std::size_t>((*r)->identifier)];
      if (tagged && i.kind == IdentifierKind::Member) {
        names += p.Text(i.owner);
        names += '.';
      }
      names += p.Text(i.name);
      // Offsets are noted here and the views made in a second pass, since appending can move the
      // buffer of names and leave earlier views dangling.
      ends.push_back(names.size());
    }
    shown.clear();
    std::size_t start = 0;
    for (auto r = first; r != last; ++r) {
      const std::size_t end = ends[static_cast<std::size_t>(r - first)];
      const Identifier& i = p.identifiers[static_cast<std::size_t>((*r)->identifier)];
      shown.push_back({std::string_view(names).substr(start, end - start), (*r)->identifier, i.kind, (*r)->place, (*r)->access});
      start = end;
    }
    visit(f == outside ? kNoFunction : static_cast<FunctionId>(f), shown);
  }
}

std::int64_t ProgramView::KeptDetails(FunctionId id) const { return HandleOf(program_.keptDetails, id); }

std::int64_t ProgramView::KeptStructure(FileId file) const { return HandleOf(program_.keptStructure, file); }

}  // namespace talvo

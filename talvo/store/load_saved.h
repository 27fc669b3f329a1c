// The units an earlier run saved, taken again: their rows read off the store's one connection
// in the order of the sources, checked and decoded on worker threads, and handed on in that
// order (the model merged from them is the same whatever the order, but runs stay alike).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "talvo/store/model_store.h"

namespace talvo {

// Adds each saved unit still valid to the builder and calls `told` with it, in the order of
// `sources` (its model as the builder prepared it on the worker that decoded it; the unit's
// own model is empty then), and adds the sources without one to `toParse`. `freed` is called
// on each thread that has just let go of a unit's memory (the decoded unit on its worker, the
// merged one). Stops at the first damaged unit; store.Damaged() tells. The builder is a
// ModelBuilder or a UnitStager (unit_stager.h).
template <class Merge>
void LoadSavedUnits(ModelStore& store, const std::vector<std::string>& sources, unsigned jobs,
                    std::vector<std::string>& toParse, Merge& builder,
                    const std::function<void(ParsedUnit&, const typename Merge::Prepared&)>& told,
                    const std::function<void()>& freed = {});

}  // namespace talvo

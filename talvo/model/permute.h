// Sorting big vectors in place through a list of indexes, so that no second copy of them is made.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace talvo {

// Puts the items in the order given (order[k]: the index of the item that goes to k) in place,
// one cycle of the permutation at a time.
template <class T>
void Permute(std::vector<T>& items, const std::vector<std::uint32_t>& order) {
  std::vector<bool> placed(items.size(), false);
  for (std::uint32_t start = 0; start < items.size(); ++start) {
    if (placed[start]) continue;
    T held = std::move(items[start]);
    std::uint32_t at = start;
    while (order[at] != start) {
      items[at] = std::move(items[order[at]]);
      placed[at] = true;
      at = order[at];
    }
    items[at] = std::move(held);
    placed[at] = true;
  }
}

// Sorts the items in place by `less` and gives the order they were put in (what Permute takes),
// for lists kept beside them.
template <class T, class Less>
std::vector<std::uint32_t> SortInPlace(std::vector<T>& items, Less less) {
  std::vector<std::uint32_t> order(items.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return less(items[a], items[b]); });
  Permute(items, order);
  return order;
}

}  // namespace talvo

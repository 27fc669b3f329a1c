// Sorting big vectors in place through a list of indexes, so that no second copy of them is made,
// or on several threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <thread>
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

// Sorts by `less`, which must be a strict total order (items it does not order are the same),
// so that the result is std::sort's: on up to four of `threads` threads, each sorting a part,
// the parts merged afterwards.
template <class T, class Less = std::less<>>
void SortOnThreads(std::vector<T>& items, unsigned threads, Less less = {}) {
  const std::size_t parts = std::min<std::size_t>(threads, 4);
  if (parts < 2 || items.size() < (std::size_t{1} << 14)) {
    std::sort(items.begin(), items.end(), less);
    return;
  }
  std::vector<std::size_t> bounds(parts + 1);
  for (std::size_t k = 0; k <= parts; ++k) bounds[k] = items.size() * k / parts;
  auto at = [&](std::size_t k) { return items.begin() + static_cast<std::ptrdiff_t>(bounds[k]); };
  std::vector<std::thread> sorting;
  for (std::size_t k = 1; k < parts; ++k) sorting.emplace_back([&, k] { std::sort(at(k), at(k + 1), less); });
  std::sort(at(0), at(1), less);
  for (std::thread& t : sorting) t.join();
  for (std::size_t step = 1; step < parts; step *= 2) {
    for (std::size_t k = 0; k + step < parts; k += 2 * step) {
      std::inplace_merge(at(k), at(k + step), at(std::min(k + 2 * step, parts)), less);
    }
  }
}

}  // namespace talvo

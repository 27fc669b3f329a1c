/*
 * Turns symbol counts into a Huffman code and packs symbols with it. The constructor builds the
 * tree in nodes_, then Layout flattens it into tree_ and Assign walks the same tree to fill
 * codes_, so the written words and the emitted bits agree. Encode reads only codes_.
 */
#include "tools/vantohelp/huffman_code.h"

#include <cstdint>
#include <queue>
#include <tuple>

namespace vantohelp {

HuffmanCode::HuffmanCode(const std::array<std::uint64_t, 256>& frequencies) {
  using Item = std::tuple<std::uint64_t, int, int>;  // weight, order, node
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  int order = 0;
  for (int s = 0; s < 256; ++s) {
    if (frequencies[s] == 0) continue;
    nodes_.push_back(Node{s, -1, -1});
    // The rising order breaks ties between equal weights, so the same counts give the same tree.
    queue.emplace(frequencies[s], order++, static_cast<int>(nodes_.size()) - 1);
  }
  if (queue.empty()) return;
  while (queue.size() > 1) {
    auto [w0, o0, a] = queue.top();
    queue.pop();
    auto [w1, o1, b] = queue.top();
    queue.pop();
    nodes_.push_back(Node{-1, a, b});
    queue.emplace(w0 + w1, order++, static_cast<int>(nodes_.size()) - 1);
  }
  int root = std::get<2>(queue.top());
  Layout(root);
  std::vector<bool> path;
  Assign(root, path);
}

int HuffmanCode::Layout(int node) {
  int at = static_cast<int>(tree_.size());
  const Node& n = nodes_[node];
  if (n.symbol >= 0) {
    tree_.push_back(static_cast<std::uint16_t>(0x8000 | n.symbol));
    return at;
  }
  tree_.push_back(0);
  Layout(n.one);
  // The 1-branch went straight behind its parent, so only the 0-branch needs an offset, known once
  // the 1-branch is laid out. Counts A 5, B 1, C 1 give 4, leaf A, 8, leaf C, leaf B.
  int zeroAt = Layout(n.zero);
  tree_[at] = static_cast<std::uint16_t>(2 * zeroAt);
  return at;
}

void HuffmanCode::Assign(int node, std::vector<bool>& path) {
  const Node& n = nodes_[node];
  if (n.symbol >= 0) {
    codes_[n.symbol] = path;
    return;
  }
  path.push_back(false);
  Assign(n.zero, path);
  path.back() = true;
  Assign(n.one, path);
  path.pop_back();
}

void HuffmanCode::Encode(const std::vector<std::uint8_t>& symbols, std::vector<std::uint8_t>& out) const {
  std::uint8_t byte = 0;
  int used = 0;
  for (std::uint8_t s : symbols) {
    for (bool bit : codes_[s]) {
      if (bit) byte = static_cast<std::uint8_t>(byte | (0x80 >> used));
      if (++used == 8) {
        out.push_back(byte);
        byte = 0;
        used = 0;
      }
    }
  }
  if (used > 0) out.push_back(byte);
}

}  // namespace vantohelp

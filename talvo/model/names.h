// Texts that many units repeat (keys, file names, names, types), each kept once and named by a
// number, so that what the builders hold while units are merged stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talvo {

class Names {
 public:
  using Id = std::uint32_t;
  Id Intern(std::string_view text);
  // Valid as long as the Names are.
  std::string_view Text(Id id) const { return texts_[id]; }
  std::size_t Size() const { return texts_.size(); }

 private:
  std::string_view Store(std::string_view text);

  std::vector<std::unique_ptr<char[]>> blocks_, large_;
  std::size_t room_ = 0;  // bytes left in the last of blocks_
  std::vector<std::string_view> texts_;
  std::unordered_map<std::string_view, Id> ids_;
};

}  // namespace talvo

#include "talvo/model/names.h"

#include <cstring>

namespace talvo {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

std::string_view Names::Store(std::string_view text) {
  if (text.empty()) return {};
  char* at = nullptr;
  if (text.size() > kBlockSize / 4) {
    large_.push_back(std::make_unique<char[]>(text.size()));  // a long text has a block of its own
    at = large_.back().get();
  } else {
    if (text.size() > room_) {
      blocks_.push_back(std::make_unique<char[]>(kBlockSize));
      room_ = kBlockSize;
    }
    at = blocks_.back().get() + (kBlockSize - room_);
    room_ -= text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}

Names::Id Names::Intern(std::string_view text) {
  if (const auto at = ids_.find(text); at != ids_.end()) return at->second;
  const std::string_view kept = Store(text);
  const Id id = static_cast<Id>(texts_.size());
  texts_.push_back(kept);
  ids_.emplace(kept, id);
  return id;
}

}  // namespace talvo

#include "talvo/model/names.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace talvo {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

Names::Names() : parts_(std::make_unique<Part[]>(kParts)) {
  for (std::size_t p = 0; p < kParts; ++p) parts_[p].chunks = std::make_unique<std::unique_ptr<std::string_view[]>[]>(kMaxChunks);
}

std::string_view Names::Part::Store(std::string_view text) {
  if (text.empty()) return {};
  char* at = nullptr;
  if (text.size() > kBlockSize / 4) {
    large.push_back(std::make_unique<char[]>(text.size()));  // a long text has a block of its own
    at = large.back().get();
  } else {
    if (text.size() > room) {
      blocks.push_back(std::make_unique<char[]>(kBlockSize));
      room = kBlockSize;
    }
    at = blocks.back().get() + (kBlockSize - room);
    room -= text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return {at, text.size()};
}

Names::Id Names::Intern(std::string_view text) {
  const std::size_t hash = std::hash<std::string_view>{}(text);
  // The part by the hash's high bits: the table inside a part buckets by the low ones.
  const std::size_t p = (hash >> 40) % kParts;
  Part& part = parts_[p];
  std::lock_guard<std::mutex> held(part.lock);
  if (const auto at = part.ids.find(Hashed{text, hash}); at != part.ids.end()) return at->second;
  const std::size_t local = part.count;
  if (local / kChunk >= kMaxChunks) std::abort();  // some 270 million texts: far beyond any program
  std::unique_ptr<std::string_view[]>& chunk = part.chunks[local / kChunk];
  if (chunk == nullptr) chunk = std::make_unique<std::string_view[]>(kChunk);
  const std::string_view kept = part.Store(text);
  chunk[local % kChunk] = kept;
  ++part.count;
  const Id id = static_cast<Id>(local * kParts + p);
  part.ids.emplace(Hashed{kept, hash}, id);
  return id;
}

Names::Lookups Names::TakeLookups() {
  Lookups taken;
  taken.parts_.reserve(kParts);
  for (std::size_t p = 0; p < kParts; ++p) taken.parts_.push_back(std::move(parts_[p].ids));
  return taken;
}

std::size_t Names::Size() const {
  std::size_t size = 0;
  for (std::size_t p = 0; p < kParts; ++p) {
    if (parts_[p].count > 0) size = std::max(size, (parts_[p].count - 1) * kParts + p + 1);
  }
  return size;
}

}  // namespace talvo

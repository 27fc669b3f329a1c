/*
 * Gives equal texts one number and finds the text again from it. Intern picks a part by hash,
 * locks it and probes its table; a new text is copied into the part's blocks and its view recorded
 * in a chunk. The number is local * kParts + p, so Text needs only division to reach the view, not
 * the table, which Grow can therefore rebuild at will.
 */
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
    // The rest of the old block is left unused. A text here is at most a quarter of a block, so a
    // new one always has room for it.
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

// Keeps the table under its load limit: at 768 texts the next would exceed three quarters of 1024,
// so the size becomes 2048. It must stay a power of two, because the mask in Place and Intern
// relies on it.
void Names::Part::Grow(std::size_t p) {
  std::vector<Slot> old = std::move(slots);
  std::size_t size = 1024;
  while (4 * (count + 1) > 3 * size) size *= 2;
  slots.assign(size, Slot{kFree, 0});
  for (const Slot& s : old) {
    if (s.id != kFree) Place(s);
  }
  if (!old.empty()) return;
  // Made again after ForgetLookups: from the texts.
  for (std::size_t local = 0; local < count; ++local) {
    const std::string_view kept = chunks[local / kChunk][local % kChunk];
    Place({static_cast<Id>(local * kParts + p), static_cast<std::uint32_t>(std::hash<std::string_view>{}(kept))});
  }
}

void Names::Part::Place(Slot slot) {
  const std::size_t mask = slots.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots[at].id != kFree) at = (at + 1) & mask;
  slots[at] = slot;
}

Names::Id Names::Intern(std::string_view text) {
  const std::size_t hash = std::hash<std::string_view>{}(text);
  // The part by the hash's high bits: the table inside a part places by the low ones.
  const std::size_t p = (hash >> 40) % kParts;
  const auto low = static_cast<std::uint32_t>(hash);
  Part& part = parts_[p];
  std::lock_guard<std::mutex> held(part.lock);
  // Must come before probing, as growing moves the slots; it also guarantees a free one, without
  // which the loop below might not end.
  if (4 * (part.count + 1) > 3 * part.slots.size()) part.Grow(p);
  const std::size_t mask = part.slots.size() - 1;
  std::size_t at = low & mask;
  for (; part.slots[at].id != kFree; at = (at + 1) & mask) {
    const Slot& s = part.slots[at];
    if (s.hash == low && Text(s.id) == text) return s.id;
  }
  const std::size_t local = part.count;
  if (local / kChunk >= kMaxChunks) std::abort();  // some 270 million texts: far beyond any program
  std::unique_ptr<std::string_view[]>& chunk = part.chunks[local / kChunk];
  if (chunk == nullptr) chunk = std::make_unique<std::string_view[]>(kChunk);
  const std::string_view kept = part.Store(text);
  chunk[local % kChunk] = kept;
  ++part.count;
  const Id id = static_cast<Id>(local * kParts + p);
  // The probe stopped at the first free slot, which is where a later search for this text will
  // look.
  part.slots[at] = {id, low};
  return id;
}

void Names::ForgetLookups() {
  for (std::size_t p = 0; p < kParts; ++p) {
    std::lock_guard<std::mutex> held(parts_[p].lock);
    // With no slots, the load check in the next Intern calls Grow, which refills the table from
    // the texts; count and chunks stay, so the numbers remain valid.
    parts_[p].slots = {};
  }
}

std::size_t Names::Size() const {
  std::size_t size = 0;
  for (std::size_t p = 0; p < kParts; ++p) {
    // A part's numbers are kParts apart: 3 texts in part 5 end at 2 * 64 + 5 = 133, giving 134.
    if (parts_[p].count > 0) size = std::max(size, (parts_[p].count - 1) * kParts + p + 1);
  }
  return size;
}

}  // namespace talvo

// Texts that many units repeat (keys, file names, names, types), each kept once and named by a
// number, so that what the builders hold while units are merged stays small. Texts are
// numbered from any thread at once: the table is split by the texts' hashes into parts that
// each have a lock of their own, so that the workers preparing units seldom wait for each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace talvo {

class Names {
 public:
  using Id = std::uint32_t;
  Names();
  // From any thread.
  Id Intern(std::string_view text);
  // Valid as long as the Names are; from any thread that was handed the number after it was
  // given out.
  std::string_view Text(Id id) const {
    const Part& part = parts_[id % kParts];
    const std::size_t local = id / kParts;
    return part.chunks[local / kChunk][local % kChunk];
  }
  // Lets go of what finds a text's number, once the texts are only read: it is made again
  // (part by part, from the texts) should a text be numbered afterwards.
  void ForgetLookups();
  // One more than the largest number given out (numbers below it may be unused): sizes tables
  // indexed by number. Only while no other thread interns.
  std::size_t Size() const;

 private:
  static constexpr std::size_t kParts = 64;
  static constexpr std::size_t kChunk = 2048;  // texts of a part are kept in chunks this long
  static constexpr std::size_t kMaxChunks = 2048;  // 4 million texts a part
  // A place of a part's lookup table: the number of a text and the low bits of its hash, which
  // choose its place (the table is open, places taken in turn from there) and tell most other
  // texts apart without reading them.
  struct Slot {
    Id id;
    std::uint32_t hash;
  };
  static constexpr Id kFree = ~Id{0};
  struct Part {
    std::mutex lock;
    std::vector<Slot> slots;  // a power of two long, at most three quarters taken
    void Place(Slot slot);
    void Grow(std::size_t p);  // p: the part's own number
    // The chunks never move once made, so that Text reads them without the lock.
    std::unique_ptr<std::unique_ptr<std::string_view[]>[]> chunks;
    std::size_t count = 0;
    std::vector<std::unique_ptr<char[]>> blocks, large;
    std::size_t room = 0;  // bytes left in the last of blocks
    std::string_view Store(std::string_view text);
  };
  std::unique_ptr<Part[]> parts_;
};

}  // namespace talvo

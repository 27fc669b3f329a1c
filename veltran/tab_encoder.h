#pragma once

#include <cstddef>
#include <cstdint>

namespace veltran {

// Copies text replacing runs of blanks by tabs wherever a tab lands on the same column, so that
// the text lines up as before. Fed one chunk of input at a time; lines have no length limit.
class TabEncoder {
 public:
  static constexpr std::int16_t kDefaultTabSize = 8;
  static constexpr std::int16_t kMinTabSize = 2;
  static constexpr std::int16_t kMaxTabSize = 16;
  // Bytes that Encode and Finish may write beyond the size of the chunk they are given.
  static constexpr std::size_t kSlack = kMaxTabSize;

  explicit TabEncoder(std::int16_t tabSize);

  // Encodes `size` bytes into `out`, which must hold size + kSlack bytes; returns bytes written.
  std::size_t Encode(const unsigned char* in, std::size_t size, unsigned char* out);
  // Writes the blanks still waiting at the end of the input (out holds kSlack); returns their count.
  std::size_t Finish(unsigned char* out);

 private:
  enum class State : std::uint8_t {
    Columns,   // counting columns, no blank waiting
    BlankRun,  // inside a run of blanks
    Quoted,    // a quote was seen: the rest of the line is copied as it stands
    Overlong,  // the line went past the last column the counters hold: copied as it stands
  };

  std::int16_t tabSize_;
  std::uint64_t reciprocal_;  // 2^32 / tabSize_, rounded up
  State state_ = State::Columns;
  std::int16_t outputColumn_ = 1;  // column where the next byte written will stand
  std::int16_t inputColumn_ = 1;   // column of the blank looked at, inside a run
  int nextStopColumn_ = 0;    // inside a run: the first multiple of the tab size from inputColumn_
};

}  // namespace veltran

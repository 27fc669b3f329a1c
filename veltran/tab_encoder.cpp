#include "veltran/tab_encoder.h"

#include <cstdint>
#include <cstring>

#include "veltran/byte_scan.h"

namespace veltran {
namespace {

// Columns are 16-bit signed counters; a line is counted up to this column.
constexpr std::int16_t kLastColumn = INT16_MAX;

// Writes `count` blanks at `out`; returns the position after them.
unsigned char* WriteBlanks(unsigned char* out, int count) {
  std::memset(out, ' ', static_cast<std::size_t>(count));
  return out + count;
}

// Writes the blanks that wait after a run's last tab stop, fewer than the tab size, as one
// block of 16: the bytes after them are written over later, and the encoder's output keeps
// kSlack bytes behind the end of its buffer.
unsigned char* WriteWaitingBlanks(unsigned char* out, int count) {
  static const unsigned char kBlanks[TabEncoder::kMaxTabSize] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(out, kBlanks, sizeof kBlanks);
  return out + count;
}

// The bytes that matter in the 64 from `base`, found once for all the stops inside them.
struct SpecialBlocks {
  const unsigned char* base = nullptr;
  std::uint64_t mask = 0;
  std::uint64_t blanks = 0;  // the blanks among them

  // Moves to the block holding p; false when that block would come within 80 bytes of `end`.
  bool Reach(const unsigned char* p, const unsigned char* end) {
    if (p >= base && p - base < 64) return true;
    if (end - p < 80) return false;
    base = p;
    mask = SpecialMask64(p, &blanks);
    return true;
  }
};

// Copies [p, stop) to `out` where stop is the next byte that matters, using the blocks' masks,
// and returns stop; null when the next block would come within 80 bytes of `end` (the caller
// then looks byte by byte). Up to 16 bytes after the copied ones are written too.
const unsigned char* FindInBlocks(const unsigned char* p, const unsigned char* end, unsigned char* out,
                                  SpecialBlocks& blocks) {
  for (;;) {
    if (!blocks.Reach(p, end)) return nullptr;
    const int offset = static_cast<int>(p - blocks.base);
    const std::uint64_t bits = blocks.mask >> offset;
    const int run = bits != 0 ? __builtin_ctzll(bits) : 64 - offset;
    for (int k = 0; k < run; k += 16) std::memcpy(out + k, p + k, 16);
    p += run;
    out += run;
    if (bits != 0) return p;
  }
}

// The first byte from p that is not a blank, or null as FindInBlocks.
const unsigned char* SkipBlanksInBlocks(const unsigned char* p, const unsigned char* end, SpecialBlocks& blocks) {
  for (;;) {
    if (!blocks.Reach(p, end)) return nullptr;
    const int offset = static_cast<int>(p - blocks.base);
    const std::uint64_t others = ~blocks.blanks >> offset;
    if (others != 0) return p + __builtin_ctzll(others);
    p = blocks.base + 64;
  }
}

constexpr unsigned char kTabs[TabEncoder::kMaxTabSize] = {'\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t',
                                                         '\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t'};

}  // namespace

// x / tabSize_ as a multiplication: exact for the tab sizes allowed and every x below 2^16.
TabEncoder::TabEncoder(std::int16_t tabSize)
    : tabSize_(tabSize),
      reciprocal_(((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(tabSize) - 1) /
                  static_cast<std::uint64_t>(tabSize)) {}

std::size_t TabEncoder::Encode(const unsigned char* in, std::size_t size, unsigned char* out) {
  const unsigned char* p = in;
  const unsigned char* const end = in + size;
  unsigned char* o = out;
  const int tab = tabSize_;
  State state = state_;
  std::int16_t column = outputColumn_;
  std::int16_t blankColumn = inputColumn_;
  int nextStop = nextStopColumn_;
  const std::uint64_t reciprocal = reciprocal_;
  SpecialBlocks blocks;
  auto quotient = [reciprocal](int x) { return static_cast<int>((static_cast<std::uint64_t>(x) * reciprocal) >> 32); };

  while (p < end) {
    switch (state) {
      case State::BlankRun: {
        // Each blank that fills the last column before a tab stop ends a tab, or stays a blank
        // when no other blank waits before it. A run that stays short of the last countable
        // column is done at once: after the first stop it crosses, every stop ends a tab.
        const unsigned char* runEnd = SkipBlanks(p, end);
        const int last = blankColumn + static_cast<int>(runEnd - p) - 1;  // the run's last blank
        if (last < kLastColumn) {
          if (last >= nextStop) {
            const int stops = quotient(last - nextStop) + 1;
            *o++ = column == nextStop ? ' ' : '\t';
            for (int k = 1; k < stops; ++k) *o++ = '\t';
            const int lastStop = nextStop + (stops - 1) * tab;
            column = static_cast<std::int16_t>(lastStop + 1);
            nextStop = lastStop + tab;
          }
          blankColumn = static_cast<std::int16_t>(last + 1);
          p = runEnd;
        }
        while (p < end && *p == ' ') {
          ++p;
          if (blankColumn == kLastColumn) {
            o = WriteBlanks(o, blankColumn - column + 1);
            state = State::Overlong;
            break;
          }
          if (blankColumn == nextStop) {
            *o++ = column == blankColumn ? ' ' : '\t';
            column = static_cast<std::int16_t>(blankColumn + 1);
            nextStop += tab;
          }
          blankColumn = static_cast<std::int16_t>(blankColumn + 1);
        }
        if (state != State::BlankRun || p == end) break;
        o = blankColumn - column < kMaxTabSize ? WriteWaitingBlanks(o, blankColumn - column)
                                               : WriteBlanks(o, blankColumn - column);
        column = blankColumn;
        state = State::Columns;
      }
        [[fallthrough]];
      case State::Columns: {
        // Line ends and blank runs in the middle of the chunk and well short of the last
        // countable column are done here, from the blocks' masks; the rest below.
        for (;;) {
          const unsigned char* stop = FindInBlocks(p, end, o, blocks);
          if (!stop || column + (stop - p) >= kLastColumn - kMaxTabSize) break;
          o += stop - p;
          column = static_cast<std::int16_t>(column + (stop - p));
          p = stop;
          if (*p == '\n') {
            *o++ = '\n';
            ++p;
            column = 1;
            continue;
          }
          if (*p != ' ') break;
          const unsigned char* runEnd = SkipBlanksInBlocks(p, end, blocks);
          if (!runEnd) break;
          const int last = column + static_cast<int>(runEnd - p) - 1;  // the run's last blank
          if (last >= kLastColumn - kMaxTabSize) break;
          const int firstStop = quotient(column + tab - 1) * tab;
          if (last >= firstStop) {
            const int stops = quotient(last - firstStop) + 1;
            // The run is at least as long as its tabs, and the chunk goes on past it.
            if (stops <= kMaxTabSize) {
              std::memcpy(o, kTabs, sizeof kTabs);
            } else {
              std::memset(o, '\t', static_cast<std::size_t>(stops));
            }
            *o = column == firstStop ? ' ' : '\t';
            o += stops;
            column = static_cast<std::int16_t>(firstStop + (stops - 1) * tab + 1);
          }
          o = WriteWaitingBlanks(o, last + 1 - column);
          column = static_cast<std::int16_t>(last + 1);
          p = runEnd;
        }
        {  // the bytes up to the next one that matters, or up to the last countable column
          const std::size_t room = static_cast<std::size_t>(kLastColumn - column);
          // The output never runs ahead of the input: blanks only ever shrink to tabs.
          const unsigned char* stop =
              CopyToSpecialByte(p, static_cast<std::size_t>(end - p) < room ? end : p + room, o);
          const std::size_t run = static_cast<std::size_t>(stop - p);
          o += run;
          p = stop;
          column = static_cast<std::int16_t>(column + run);
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c == ' ') {
          state = State::BlankRun;
          blankColumn = column;
          nextStop = quotient(column + tab - 1) * tab;  // the first multiple of the tab size from here
          break;
        }
        ++p;
        *o++ = c;
        if (c == '\n') {
          column = 1;
        } else if (c == '\t') {
          const int next = column + tab - (column - 1 - quotient(column - 1) * tab);
          if (next > kLastColumn) {
            state = State::Overlong;
          } else {
            column = static_cast<std::int16_t>(next);
          }
        } else if (c == '\'' || c == '"') {
          state = State::Quoted;
        } else {
          state = State::Overlong;  // an ordinary byte in the last countable column
        }
        break;
      }
      case State::Quoted:
      case State::Overlong: {
        const void* lineEnd = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const std::size_t count =
            lineEnd ? static_cast<std::size_t>(static_cast<const unsigned char*>(lineEnd) - p) + 1
                    : static_cast<std::size_t>(end - p);
        std::memcpy(o, p, count);
        o += count;
        p += count;
        if (lineEnd) {
          state = State::Columns;
          column = 1;
        }
        break;
      }
    }
  }

  state_ = state;
  outputColumn_ = column;
  inputColumn_ = blankColumn;
  nextStopColumn_ = nextStop;
  return static_cast<std::size_t>(o - out);
}

std::size_t TabEncoder::Finish(unsigned char* out) {
  if (state_ != State::BlankRun) return 0;
  const int waiting = inputColumn_ - outputColumn_;
  WriteBlanks(out, waiting);
  state_ = State::Columns;
  outputColumn_ = inputColumn_;
  return static_cast<std::size_t>(waiting);
}

}  // namespace veltran

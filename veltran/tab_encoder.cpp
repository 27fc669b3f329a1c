#include "veltran/tab_encoder.h"

#include <array>
#include <cstring>

namespace {

// Columns are 16-bit signed counters; a line is counted up to this column.
constexpr int16_t kLastColumn = INT16_MAX;

// Bytes that take one column and change nothing else.
constexpr std::array<bool, 256> kOrdinary = [] {
  std::array<bool, 256> ordinary{};
  ordinary.fill(true);
  for (unsigned char c : {' ', '\t', '\n', '\'', '"'}) ordinary[c] = false;
  return ordinary;
}();

// Writes `count` blanks at `out`; returns the position after them.
unsigned char* WriteBlanks(unsigned char* out, int count) {
  std::memset(out, ' ', static_cast<size_t>(count));
  return out + count;
}

}  // namespace

TabEncoder::TabEncoder(int16_t tabSize) : tabSize_(tabSize) {}

size_t TabEncoder::Encode(const unsigned char* in, size_t size, unsigned char* out) {
  const unsigned char* p = in;
  const unsigned char* const end = in + size;
  unsigned char* o = out;
  const int tab = tabSize_;
  State state = state_;
  int16_t column = outputColumn_;
  int16_t blankColumn = inputColumn_;
  int nextStop = nextStopColumn_;

  while (p < end) {
    switch (state) {
      case State::kBlankRun:
        // Each blank that fills the last column before a tab stop ends a tab, or stays a blank
        // when no other blank waits before it.
        while (p < end && *p == ' ') {
          ++p;
          if (blankColumn == kLastColumn) {
            o = WriteBlanks(o, blankColumn - column + 1);
            state = State::kOverlong;
            break;
          }
          if (blankColumn == nextStop) {
            *o++ = column == blankColumn ? ' ' : '\t';
            column = static_cast<int16_t>(blankColumn + 1);
            nextStop += tab;
          }
          blankColumn = static_cast<int16_t>(blankColumn + 1);
        }
        if (state != State::kBlankRun || p == end) break;
        o = WriteBlanks(o, blankColumn - column);
        column = blankColumn;
        state = State::kColumns;
        [[fallthrough]];
      case State::kColumns: {
        while (p < end && kOrdinary[*p] && column < kLastColumn) {
          *o++ = *p++;
          ++column;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c == ' ') {
          state = State::kBlankRun;
          blankColumn = column;
          nextStop = column + (tab - column % tab) % tab;
          break;
        }
        ++p;
        *o++ = c;
        if (c == '\n') {
          column = 1;
        } else if (c == '\t') {
          const int next = column + tab - (column - 1) % tab;
          if (next > kLastColumn) {
            state = State::kOverlong;
          } else {
            column = static_cast<int16_t>(next);
          }
        } else if (c == '\'' || c == '"') {
          state = State::kQuoted;
        } else {
          state = State::kOverlong;  // an ordinary byte in the last countable column
        }
        break;
      }
      case State::kQuoted:
      case State::kOverlong: {
        const void* lineEnd = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const size_t count =
            lineEnd ? static_cast<size_t>(static_cast<const unsigned char*>(lineEnd) - p) + 1
                    : static_cast<size_t>(end - p);
        std::memcpy(o, p, count);
        o += count;
        p += count;
        if (lineEnd) {
          state = State::kColumns;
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
  return static_cast<size_t>(o - out);
}

size_t TabEncoder::Finish(unsigned char* out) {
  if (state_ != State::kBlankRun) return 0;
  const int waiting = inputColumn_ - outputColumn_;
  WriteBlanks(out, waiting);
  state_ = State::kColumns;
  outputColumn_ = inputColumn_;
  return static_cast<size_t>(waiting);
}

#include "veltran/tab_encoder.h"

#include <cstring>

namespace {

// Columns are 16-bit signed counters; a line is counted up to this column.
constexpr int16_t kLastColumn = INT16_MAX;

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

  while (p < end) {
    switch (state) {
      case State::kBlankRun:
        if (*p == ' ') {
          ++p;
          if (blankColumn == kLastColumn) {
            const size_t waiting = static_cast<size_t>(blankColumn - column + 1);
            std::memset(o, ' ', waiting);
            o += waiting;
            state = State::kOverlong;
            break;
          }
          if (blankColumn % tab == 0) {
            *o++ = column == blankColumn ? ' ' : '\t';
            column = static_cast<int16_t>(blankColumn + 1);
          }
          blankColumn = static_cast<int16_t>(blankColumn + 1);
          break;
        }
        {
          const size_t waiting = static_cast<size_t>(blankColumn - column);
          std::memset(o, ' ', waiting);
          o += waiting;
          column = blankColumn;
          state = State::kColumns;
        }
        [[fallthrough]];
      case State::kColumns: {
        const unsigned char c = *p;
        if (c == ' ') {
          state = State::kBlankRun;
          blankColumn = column;
          break;
        }
        ++p;
        *o++ = c;
        switch (c) {
          case '\n':
            column = 1;
            break;
          case '\t': {
            const int next = column + tab - (column - 1) % tab;
            if (next > kLastColumn) {
              state = State::kOverlong;
            } else {
              column = static_cast<int16_t>(next);
            }
            break;
          }
          case '\'':
          case '"':
            state = State::kQuoted;
            break;
          default:
            if (column == kLastColumn) {
              state = State::kOverlong;
            } else {
              ++column;
            }
            break;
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
  return static_cast<size_t>(o - out);
}

size_t TabEncoder::Finish(unsigned char* out) {
  if (state_ != State::kBlankRun) return 0;
  const size_t waiting = static_cast<size_t>(inputColumn_ - outputColumn_);
  std::memset(out, ' ', waiting);
  state_ = State::kColumns;
  outputColumn_ = inputColumn_;
  return waiting;
}

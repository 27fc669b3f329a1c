/*
 * Walks the records of an expanded topic to deliver its lines, attributes and cross-references.
 * RecordAt decodes one record and gives the start of the next; FindLine and the searches step
 * along these and do not number control lines. The topic header caches the line last found and its
 * offset, so reading lines in rising order does not restart at the top, and a lookup may write to
 * the buffer. Cross-references are read from byte-coded topics only.
 */
#include "helpview/topic_lines.h"

#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "helpview/bytes.h"
#include "helpview/topics.h"

namespace helpview {
namespace {

struct Record {
  std::uint32_t start;
  std::uint32_t textStart;
  std::uint32_t textLength;
  std::uint32_t areaStart;  // attribute runs and cross-references (byte-coded kind)
  std::uint32_t areaEnd;
  std::uint32_t next;
  bool control;
};

// Bit 0 of the kind that ExpandTopic stores: set for compressed (3), clear for marked (2) and
// plain (0).
bool ByteCoded(const std::uint8_t* topic) { return (topic[2] & 1) != 0; }

// The line record or text line at pos; false at the end of the topic.
bool RecordAt(const std::uint8_t* topic, std::uint32_t size, std::uint32_t pos, Record& r) {
  if (pos < kTopicHeaderSize || pos >= size) return false;
  r.start = pos;
  r.textStart = pos + 1;
  if (ByteCoded(topic)) {
    // The count byte includes itself, and so does the 16-bit area length after the text. With pos
    // 100, n 6 and m 9, the text is 101 to 105, the length word starts at 106, the area is 108 to
    // 114 and the next record starts at 115.
    std::uint32_t n = topic[pos];
    if (n == 0 || pos + n + 2 > size) return false;
    std::uint32_t m = Get16(topic + pos + n);
    if (m < 2 || pos + n + m > size) return false;
    r.textLength = n - 1;
    r.areaStart = pos + n + 2;
    r.areaEnd = pos + n + m;
    r.next = pos + n + m;
    r.control = n > 1 && topic[pos + 1] == topic[1];
    return true;
  }
  if (topic[pos] == 0) return false;
  r.textStart = pos;
  std::uint32_t end = pos;
  while (end < size && topic[end] != 0 && topic[end] != '\r' && topic[end] != '\n') ++end;
  r.textLength = end - pos;
  while (end < size && topic[end] != 0 && topic[end] != '\n') ++end;
  // A "\r" ends the text, but the record runs to just after the "\n": "ab\r\n" has length 2 and
  // takes 4 bytes.
  r.next = end < size && topic[end] == '\n' ? end + 1 : end;
  r.areaStart = r.areaEnd = r.next;
  r.control = topic[pos] == topic[1];
  return true;
}

// Finds counted line number line, starting at the cached line when that is not later.
bool FindLine(std::uint8_t* topic, std::uint32_t size, std::uint32_t line, Record& r) {
  if (line == 0 || size <= kTopicHeaderSize) return false;
  std::uint32_t number = Get16(topic + 3), pos = Get16(topic + 5);
  if (number == 0 || line < number || pos < kTopicHeaderSize || pos >= size) {
    number = 1;
    pos = kTopicHeaderSize;
  }
  while (RecordAt(topic, size, pos, r)) {
    if (!r.control) {
      if (number == line) {
        // Both values must fit their 16-bit header fields; for a position beyond 65,535 the older
        // cache entry stays.
        if (line <= 0xFFFF && pos <= 0xFFFF) {
          Put16(topic + 3, static_cast<std::uint16_t>(line));
          Put16(topic + 5, static_cast<std::uint16_t>(pos));
        }
        return true;
      }
      ++number;
    }
    pos = r.next;
  }
  return false;
}

struct CrossRef {
  std::uint8_t first;
  std::uint8_t last;
  const std::uint8_t* target;
};

// Walks the cross-references of a byte-coded line record, in stored order.
class CrossRefs {
 public:
  CrossRefs(const std::uint8_t* topic, const Record& r) : topic_(topic), end_(r.areaEnd) {
    const std::uint32_t length = end_ > r.areaStart ? end_ - r.areaStart : 0;
    // The area starts with (attribute, count) pairs, so the 0xFF that ends them counts only in an
    // attribute's place. Without it the line has no cross-references.
    const std::uint32_t marker = FindAtEvenOffset(topic + r.areaStart, length, 0xFF, -1);
    pos_ = marker < length ? r.areaStart + marker + 1 : end_;
  }

  bool Next(CrossRef& x) {
    if (pos_ + 3 > end_) return false;
    std::uint32_t target = pos_ + 2;
    std::uint32_t next;
    // A 0 byte is followed by a 16-bit number: with pos_ 50 the target is at 52 and the next entry
    // at 55. A name instead runs to its own 0.
    if (topic_[target] == 0) {
      if (target + 3 > end_) return false;
      next = target + 3;
    } else {
      const void* zero = std::memchr(topic_ + target, 0, end_ - target);
      if (zero == nullptr) return false;
      next = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(zero) - topic_) + 1;
    }
    x = CrossRef{topic_[pos_], topic_[pos_ + 1], topic_ + target};
    pos_ = next;
    return true;
  }

 private:
  const std::uint8_t* topic_;
  std::uint32_t end_;
  std::uint32_t pos_;
};

// The upper-cased character at a cross-reference's first column, 0 when there is none.
int FirstLetter(const std::uint8_t* topic, const Record& r, std::uint8_t column) {
  if (column < 1 || column > r.textLength) return 0;
  int c = topic[r.textStart + column - 1];
  return base::AsciiUpper(c);
}

// 0 takes any letter forwards and -1 any backwards. Otherwise the sign gives the direction and the
// value the letter, 83 or -83 for "S", which must be upper case because FirstLetter returns it so.
bool Accept(int direction, int letter) {
  if (direction == 0 || direction == -1) return true;
  return direction > 0 ? letter == direction : letter == -direction;
}

void Fill(HotspotPos& pos, std::uint32_t line, const CrossRef& x) {
  pos.line = static_cast<std::uint16_t>(line);
  pos.firstColumn = x.first;
  pos.lastColumn = x.last;
  pos.target = x.target;
}

}  // namespace

std::uint32_t CountLines(std::uint8_t* topic, std::uint32_t size) {
  if (topic == nullptr || size <= kTopicHeaderSize) return 0;
  std::uint32_t number = Get16(topic + 3), pos = Get16(topic + 5);
  if (number == 0 || pos < kTopicHeaderSize || pos >= size) {
    number = 1;
    pos = kTopicHeaderSize;
  }
  std::uint32_t count = number - 1;
  Record r;
  while (RecordAt(topic, size, pos, r)) {
    if (!r.control) ++count;
    pos = r.next;
  }
  return count;
}

std::uint32_t GetLine(std::uint32_t line, std::uint32_t capacity, char* out, std::uint8_t* topic, std::uint32_t size) {
  if (out == nullptr || capacity < 2 || topic == nullptr) return 0;
  out[0] = ' ';
  out[1] = '\0';
  Record r;
  if (!FindLine(topic, size, line, r)) return 0;
  // An empty line comes back as the single blank set above, length 1 plus the 0.
  if (r.textLength == 0) return 2;
  std::uint32_t n = r.textLength < capacity - 1 ? r.textLength : capacity - 1;
  std::memcpy(out, topic + r.textStart, n);
  out[n] = '\0';
  return n + 1;
}

std::uint32_t GetLineAttrs(std::uint32_t line, std::uint32_t capacity, std::uint16_t* out, std::uint8_t* topic,
                           std::uint32_t size) {
  if (out == nullptr || topic == nullptr) return 0;
  std::uint32_t written = 0;
  Record r;
  if (FindLine(topic, size, line, r) && ByteCoded(topic)) {
    // written and capacity count bytes, while out is indexed in words. A line with one pair needs
    // 10 bytes: 4 for the pair, 4 for the closing pair and 2 for the end word; the result is then
    // 8.
    for (std::uint32_t p = r.areaStart; p + 2 <= r.areaEnd && topic[p] != 0xFF && capacity - written >= 4; p += 2) {
      out[written / 2] = topic[p];
      out[written / 2 + 1] = topic[p + 1];
      written += 4;
    }
  }
  if (capacity - written >= 4) {
    out[written / 2] = 0;
    out[written / 2 + 1] = kRestOfLine;
    written += 4;
  }
  if (capacity - written >= 2) out[written / 2] = kEndOfAttrs;
  return written;
}

bool NextHotspot(int direction, std::uint8_t* topic, std::uint32_t size, HotspotPos& pos) {
  if (topic == nullptr || size <= kTopicHeaderSize || !ByteCoded(topic) || pos.line == 0) return false;
  Record r;
  CrossRef x;
  if (direction >= 0) {
    if (!FindLine(topic, size, pos.line, r)) return false;
    std::uint32_t line = pos.line;
    std::uint32_t column = pos.firstColumn;
    for (;;) {
      if (!r.control) {
        CrossRefs refs(topic, r);
        while (refs.Next(x)) {
          if (x.last >= column && Accept(direction, FirstLetter(topic, r, x.first))) {
            Fill(pos, line, x);
            return true;
          }
        }
        ++line;
        column = 0;
      }
      if (!RecordAt(topic, size, r.next, r)) return false;
    }
  }
  // Backwards: one walk from the first line keeps the last match up to the position.
  bool found = false;
  // Matches go into a copy, so pos stays as it was when nothing is found.
  HotspotPos best = pos;
  std::uint32_t line = 1;
  for (std::uint32_t p = kTopicHeaderSize; line <= pos.line && RecordAt(topic, size, p, r); p = r.next) {
    if (r.control) continue;
    std::uint32_t column = line == pos.line ? pos.firstColumn : 127;
    CrossRefs refs(topic, r);
    while (refs.Next(x)) {
      // Strictly less, so a search repeated from a found hotspot does not return the same one.
      if (x.first < column && Accept(direction, FirstLetter(topic, r, x.first))) {
        Fill(best, line, x);
        found = true;
      }
    }
    if (line == pos.line) {
      if (found) pos = best;
      return found;
    }
    ++line;
  }
  return false;
}

const std::uint8_t* HotspotAt(std::uint8_t* topic, std::uint32_t size, HotspotPos& pos) {
  // Kept because NextHotspot overwrites pos. When the hotspot it finds lies elsewhere, the result
  // is null and pos has moved to that hotspot.
  std::uint16_t line = pos.line, column = pos.firstColumn;
  if (!NextHotspot(0, topic, size, pos)) return nullptr;
  if (pos.line == line && pos.firstColumn <= column && pos.lastColumn >= column) return pos.target;
  return nullptr;
}

std::uint32_t GetLineHotspots(std::uint32_t line, HotspotPos* out, std::uint32_t capacity, std::uint8_t* topic,
                              std::uint32_t size) {
  if (topic == nullptr || size <= kTopicHeaderSize || !ByteCoded(topic)) return 0;
  Record r;
  if (!FindLine(topic, size, line, r)) return 0;
  CrossRefs refs(topic, r);
  CrossRef x;
  std::uint32_t n = 0;
  // The walk goes on past capacity, so a call with capacity 0 tells how much room is needed.
  for (; refs.Next(x); ++n)
    if (n < capacity && out != nullptr) Fill(out[n], line, x);
  return n;
}

}  // namespace helpview

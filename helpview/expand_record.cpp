#include "helpview/expand_record.h"

#include <cstring>

#include "helpview/bytes.h"
#include "helpview/help_databases.h"

namespace helpview {
namespace {

class SymbolReader {
 public:
  explicit SymbolReader(const ExpandInput& in)
      : in_(in), pos_(2) {}

  // Reads one symbol; false when the stream or the tree is at fault.
  bool Next(uint8_t& symbol) {
    if (in_.tree == nullptr) {
      if (pos_ >= in_.recordSize) return false;
      symbol = in_.record[pos_++];
      return true;
    }
    if (in_.treeSize < 2) return false;
    uint32_t node = 0;
    for (uint32_t steps = 0; steps <= in_.treeSize; ++steps) {
      uint16_t word = Get16(in_.tree + node);
      if (word & 0x8000) {
        symbol = static_cast<uint8_t>(word);
        return true;
      }
      bool one;
      if (!Bit(one)) return false;
      node = one ? node + 2 : word;
      if (node + 2 > in_.treeSize) return false;
    }
    return false;
  }

  // Whether any symbol read consumes input (a tree whose root is a leaf consumes none).
  bool Consumes() const {
    return in_.tree == nullptr || in_.treeSize < 2 || (Get16(in_.tree) & 0x8000) == 0;
  }

 private:
  bool Bit(bool& one) {
    mask_ = static_cast<uint8_t>((mask_ >> 1) | (mask_ << 7));
    if (mask_ == 0x80) {
      if (pos_ >= in_.recordSize) return false;
      byte_ = in_.record[pos_++];
    }
    one = (byte_ & mask_) != 0;
    return true;
  }

  const ExpandInput& in_;
  uint32_t pos_;
  uint8_t mask_ = 0x01;
  uint8_t byte_ = 0;
};

}  // namespace

ExpandStatus ExpandRecord(const ExpandInput& in, uint8_t* out, uint32_t capacity, uint32_t& written) {
  written = 0;
  if (capacity == 0) return ExpandStatus::kFileError;
  out[0] = 0;
  if (in.recordSize < 2) return ExpandStatus::kFileError;
  uint32_t total = Get16(in.record);
  if (total + 1 > capacity) return ExpandStatus::kFileError;
  SymbolReader reader(in);
  uint32_t remaining = total;
  uint32_t w = 0;
  ExpandStatus status = ExpandStatus::kOk;
  auto emit = [&](const uint8_t* bytes, uint32_t n, uint8_t fill) {
    if (n > remaining) return false;
    if (bytes != nullptr)
      std::memcpy(out + w, bytes, n);
    else
      std::memset(out + w, fill, n);
    w += n;
    remaining -= n;
    return true;
  };
  // A leaf root reads nothing, so symbols that write nothing could repeat for ever.
  uint32_t idleLimit = reader.Consumes() ? UINT32_MAX : 0;
  uint32_t idle = 0;
  while (remaining > 0) {
    uint8_t s, a, b;
    uint32_t before = w;
    if (!reader.Next(s)) {
      status = ExpandStatus::kFileError;
      break;
    }
    bool ok = true;
    if (s < 0x10 || s > 0x1A) {
      ok = emit(&s, 1, 0);
    } else if (s <= 0x17) {
      if (!reader.Next(a)) {
        status = ExpandStatus::kFileError;
        break;
      }
      uint32_t number = static_cast<uint32_t>((s & 0x03) << 8) | a;
      const uint8_t* entry = nullptr;
      uint32_t length = 0;
      if (in.keywords != nullptr && in.keywordsSize >= kKeywordOffsetsSize) {
        uint16_t at = Get16(in.keywords + 2 * number);
        if (at >= kKeywordOffsetsSize && at < in.keywordsSize) {
          length = in.keywords[at];
          if (at + 1u + length <= in.keywordsSize) entry = in.keywords + at + 1;
        }
      }
      ok = entry != nullptr && emit(entry, length, 0);
      if (ok && s >= 0x14) ok = emit(nullptr, 1, ' ');
    } else if (s == 0x18) {
      ok = reader.Next(a) && emit(nullptr, a, ' ');
    } else if (s == 0x19) {
      ok = reader.Next(a) && reader.Next(b) && emit(nullptr, b, a);
    } else {
      ok = reader.Next(a) && emit(&a, 1, 0);
    }
    if (!ok) {
      status = ExpandStatus::kFileError;
      break;
    }
    if (w == before && ++idle > idleLimit) {
      status = ExpandStatus::kFileError;
      break;
    }
  }
  out[w] = 0;
  written = w;
  return status;
}

}  // namespace helpview

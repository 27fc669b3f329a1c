/*
 * Finds, reads and expands topics for three kinds of database, and steps from one topic to its
 * neighbours. LookupTopic turns a name into a reference, Place turns that into a file position and
 * size, ReadTopic fetches the bytes, and ExpandTopic makes them into the header and text that the
 * line functions walk. Compressed databases are resolved through loaded sections, marked ones by
 * searching the file for ">>" lines, and a plain file is a single topic.
 */
#include "helpview/topics.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "helpview/bytes.h"
#include "helpview/expand_record.h"
#include "helpview/file_slots.h"
#include "helpview/help_databases.h"
#include "helpview/marked_search.h"
#include "helpview/memory_blocks.h"
#include "helpview/name_compare.h"

namespace helpview {
namespace {

struct Placement {
  std::uint32_t position;
  std::uint32_t size;
};

bool Open(TopicRef reference, DatabaseBlock& db) {
  return IsTopicRef(reference) && ReadDatabaseBlock(RefDatabase(reference), db);
}

// The topic number a compressed reference names.
bool TopicNumber(std::uint16_t handle, const DatabaseBlock& db, std::uint16_t low, std::uint32_t& topic) {
  // The high bit marks a direct topic number: 0x8005 is topic 5. Otherwise the low word is a
  // context number from 1 up, looked up in the context map.
  if (low & 0x8000) {
    topic = low & 0x7FFFu;
  } else {
    if (low == 0) return false;
    std::uint16_t map = LoadSection(handle, kSectionContextMap);
    if (map == 0 || map == kSectionUnavailable) return false;
    // Context 3 is the word at bytes 4 and 5, so the block must hold at least 6 bytes.
    if (2u * low > BlockSize(map)) return false;
    topic = Get16(BlockAddress(map) + 2 * (low - 1));
    ReleaseBlock(map);
  }
  return topic < db.header.TopicCount();
}

// The reference of a compressed topic: its first context number, or 0x8000 OR topic.
TopicRef RefForTopic(std::uint16_t handle, const DatabaseBlock& db, std::uint32_t topic) {
  const std::uint16_t context = FirstContextOf(handle, db, topic);
  return MakeRef(handle, context != 0 ? context : static_cast<std::uint16_t>(0x8000 | topic));
}

std::uint32_t MarkedEnd(const DatabaseBlock& db, std::uint32_t from) {
  std::uint32_t next = FindMarkedLine(db.fileSlot, from, "");
  return next != kNoMarkedLine ? next : ReadFileSlot(db.fileSlot, 0, nullptr, 0);
}

bool Place(TopicRef reference, DatabaseBlock& db, Placement& out) {
  if (!Open(reference, db)) return false;
  std::uint16_t handle = RefDatabase(reference);
  std::uint16_t low = RefLow(reference);
  if (db.kind == kKindCompressed) {
    std::uint32_t topic;
    if (!TopicNumber(handle, db, low, topic)) return false;
    std::uint16_t index = LoadSection(handle, kSectionTopicIndex);
    if (index == 0 || index == kSectionUnavailable) return false;
    // The size comes from the following entry as well: topic 2 reads the entries at 8 and 12, so
    // 16 bytes must be there.
    if (4 * (topic + 2) > BlockSize(index)) return false;
    const std::uint8_t* p = BlockAddress(index);
    std::uint32_t from = Get32(p + 4 * topic), to = Get32(p + 4 * topic + 4);
    ReleaseBlock(index);
    out.position = db.startOffset + from;
    // Only the low 16 bits count: from 0x1FFF0 to 0x20010 gives 0x0010 - 0xFFF0, which wraps to
    // 32.
    out.size = static_cast<std::uint16_t>(static_cast<std::uint16_t>(to) - static_cast<std::uint16_t>(from));
    // A sum below startOffset means that the 32-bit addition wrapped.
    return out.position >= db.startOffset;
  }
  if (db.kind == kKindMarked) {
    // The low word holds position / 4, so a line at 1003 is stored as 250 and lies in the four
    // bytes from 1000; the next topic is then sought from 1004.
    std::uint32_t q = 4u * low;
    std::uint32_t start = FindMarkedLine(db.fileSlot, q > 0 ? q - 1 : 0, "");
    if (start == kNoMarkedLine) return false;
    std::uint32_t end = MarkedEnd(db, q + 4);
    if (end < start) return false;
    out.position = start;
    out.size = end - start;
    if (out.size > kPlainTopicLimit) out.size = kPlainTopicLimit;
    return true;
  }
  std::uint32_t size = ReadFileSlot(db.fileSlot, 0, nullptr, 0);
  out.position = 0;
  out.size = size > kPlainTopicLimit ? kPlainTopicLimit : size;
  return true;
}

TopicRef MarkedRef(std::uint16_t handle, std::uint32_t position) {
  // Positions from 262,144 up do not fit the low word and give 0.
  if (position == kNoMarkedLine || position / 4 > 0xFFFF) return 0;
  return MakeRef(handle, static_cast<std::uint16_t>(position / 4));
}

TopicRef LookupCompressed(const char* name, TopicRef start) {
  // The limit on steps ends the walk even if the chain leads back to itself.
  for (int chain = 0; chain <= kDatabaseCount && IsTopicRef(start); ++chain) {
    DatabaseBlock db;
    if (!Open(start, db) || db.kind != kKindCompressed) return 0;
    std::uint16_t handle = RefDatabase(start);
    std::uint16_t strings = LoadSection(handle, kSectionContextStrings);
    if (strings == kSectionUnavailable) return 0;
    if (strings != 0) {
      std::uint16_t low = RefLow(start);
      // A context number in the start reference skips the names before it: 5 skips the first four.
      // Further along the chain, the low word of nextDatabase is used the same way.
      std::uint32_t skip = (low & 0x8000) || low == 0 ? 0 : low - 1u;
      const std::uint8_t* p = BlockAddress(strings);
      std::uint32_t size = BlockSize(strings);
      bool caseSensitive = (db.header.Flags() & 1) != 0;
      std::uint32_t pos = 0;
      for (std::uint32_t i = 0; i < db.header.ContextCount() && pos < size; ++i) {
        const void* end = std::memchr(p + pos, 0, size - pos);
        if (end == nullptr) break;
        std::uint32_t length = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(end) - (p + pos));
        if (i >= skip && NamesMatch(name, p + pos, length, true, kWholeName, caseSensitive, false)) {
          ReleaseBlock(strings);
          // The predefined context numbers come first: with 10 of them, the string at index 4 has
          // number 15.
          std::uint32_t number = i + 1 + db.header.PredefinedCount();
          // From 0x8000 up the number would read as a direct topic number.
          return number < 0x8000 ? MakeRef(handle, static_cast<std::uint16_t>(number)) : 0;
        }
        pos += length + 1;
      }
      ReleaseBlock(strings);
    }
    start = db.nextDatabase;
  }
  return 0;
}

}  // namespace

TopicRef LookupTopic(const char* name, TopicRef start) {
  if (name == nullptr) return 0;
  bool filePart = false;
  const char* bang = std::strchr(name, '!');
  // A "!" in first place belongs to the topic name and does not end a file part.
  if (bang != nullptr && bang != name) {
    std::string file(name, static_cast<std::size_t>(bang - name));
    start = OpenHelpDatabase(file.c_str());
    name = bang + 1;
    filePart = true;
  }
  DatabaseBlock db;
  if (!Open(start, db)) return 0;
  std::uint16_t handle = RefDatabase(start);
  if (db.kind == kKindCompressed) {
    // Empty names are dealt with before LookupCompressed, because NamesMatch accepts an empty name
    // for any string.
    if (name[0] == '\0') {
      if (filePart) return 0;
      // The empty name is a cross-reference target here: its 0 byte is followed by a 16-bit
      // context number, so the caller must supply those two bytes.
      return MakeRef(handle, Get16(reinterpret_cast<const std::uint8_t*>(name) + 1));
    }
    return LookupCompressed(name, start);
  }
  if (db.kind == kKindMarked) {
    if (name[0] == '\0') return 0;
    return MarkedRef(handle, FindMarkedLine(db.fileSlot, 0, name));
  }
  // A plain file answers only to the empty name; Place ignores the low word for it.
  return name[0] == '\0' ? MakeRef(handle, 1) : 0;
}

std::uint32_t CompressedSize(TopicRef reference) {
  DatabaseBlock db;
  Placement place;
  if (!Place(reference, db, place)) return 0;
  return place.size + 4;
}

std::uint32_t ReadTopic(TopicRef reference, std::uint8_t* buffer, std::uint32_t capacity) {
  DatabaseBlock db;
  Placement place;
  if (!Place(reference, db, place)) return 0;
  // A null buffer asks for a size and reads no topic text; a plain file answers 0.
  if (buffer == nullptr) return db.kind == kKindPlain ? 0 : place.size + 7;
  if (capacity == 0) return 0;
  // The buffer is cleared past what is read (a topic's stored size often runs past the file).
  if (db.kind == kKindCompressed) {
    std::uint32_t count = place.size < capacity ? place.size : capacity;
    std::uint32_t got = count == 0 ? 0 : ReadFileSlot(db.fileSlot, place.position, buffer, count);
    std::memset(buffer + got, 0, capacity - got);
    // The result is made from the record's first two bytes, so a shorter read cannot give one.
    if (got < 2) return 0;
    return Get16(buffer) + 8u;
  }
  // One byte is held back so that at least one 0 follows the text.
  std::uint32_t count = place.size < capacity - 1 ? place.size : capacity - 1;
  std::uint32_t got = count == 0 ? 0 : ReadFileSlot(db.fileSlot, place.position, buffer, count);
  std::memset(buffer + got, 0, capacity - got);
  return got + 8;
}

ExpandResult ExpandTopic(const std::uint8_t* stored, std::uint32_t storedSize, std::uint8_t* out, std::uint32_t outSize,
                         TopicRef reference) {
  DatabaseBlock db;
  if (out == nullptr || outSize < kTopicHeaderSize + 1 || stored == nullptr || !Open(reference, db))
    return ExpandResult::Failed;
  // The buffer is cleared past the text once that is written: a cleared buffer when this fails.
  const auto failed = [out, outSize] {
    std::memset(out, 0, outSize);
    return ExpandResult::Failed;
  };
  std::uint16_t handle = RefDatabase(reference);
  ExpandResult result = ExpandResult::Expanded;
  std::uint32_t textEnd = 0;
  if (db.kind == kKindCompressed) {
    std::uint16_t tree = LoadSection(handle, kSectionHuffman);
    std::uint16_t keywords = LoadSection(handle, kSectionKeywords);
    // Loading the keywords can drop the tree to make room, so the tree is loaded again. That load
    // can in turn drop the keywords, so the block is read afresh and both handles are compared
    // with it; the copy in db predates the loads.
    tree = LoadSection(handle, kSectionHuffman);
    if (!ReadDatabaseBlock(handle, db)) return failed();
    if (tree == kSectionUnavailable || keywords == kSectionUnavailable ||
        db.sections[kSectionHuffman] != tree || db.sections[kSectionKeywords] != keywords)
      return failed();
    ExpandInput in{stored, storedSize, BlockAddress(keywords), BlockSize(keywords),
                   BlockAddress(tree), BlockSize(tree)};
    if ((tree != 0 && in.tree == nullptr) || (keywords != 0 && in.keywords == nullptr))
      return failed();
    std::uint32_t written;
    ExpandStatus status = ExpandRecord(in, out + kTopicHeaderSize, outSize - kTopicHeaderSize, written);
    ReleaseBlock(tree);
    ReleaseBlock(keywords);
    // A damaged record still delivers the text written so far, with a complete header.
    if (status != ExpandStatus::Ok) result = ExpandResult::Damaged;
    textEnd = kTopicHeaderSize + written + 1;
  } else {
    std::uint32_t limit = outSize - kTopicHeaderSize - 1;
    if (storedSize < limit) limit = storedSize;
    const void* end = std::memchr(stored, 0, limit);
    std::uint32_t n =
        end != nullptr ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(end) - stored) : limit;
    std::memcpy(out + kTopicHeaderSize, stored, n);
    out[kTopicHeaderSize + n] = 0;
    textEnd = kTopicHeaderSize + n + 1;
  }
  std::memset(out + textEnd, 0, outSize - textEnd);
  out[0] = db.header.ControlCharacter();
  out[1] = db.header.ControlCharacter();
  out[2] = db.kind;
  Put16(out + 3, 1);
  Put16(out + 5, kTopicHeaderSize);
  return result;
}

TopicRef NextTopic(TopicRef reference) {
  DatabaseBlock db;
  if (!Open(reference, db)) return 0;
  std::uint16_t handle = RefDatabase(reference);
  if (db.kind == kKindCompressed) {
    std::uint32_t topic;
    if (!TopicNumber(handle, db, RefLow(reference), topic)) return 0;
    std::uint32_t next = topic + 1 < db.header.TopicCount() ? topic + 1 : 0;
    TopicRef r = RefForTopic(handle, db, next);
    // The last topic is followed by topic 0. If that has no context number its low word is 0x8000,
    // the mask gives 0 and nextDatabase is returned instead.
    if ((RefLow(r) & 0x7FFF) != 0) return r;
    return db.nextDatabase;
  }
  if (db.kind == kKindMarked) return MarkedRef(handle, FindMarkedLine(db.fileSlot, 4u * RefLow(reference) + 4, ""));
  return 0;
}

TopicRef PrevTopic(TopicRef reference) {
  DatabaseBlock db;
  if (!Open(reference, db)) return 0;
  std::uint16_t handle = RefDatabase(reference);
  if (db.kind == kKindCompressed) {
    std::uint32_t topic;
    if (!TopicNumber(handle, db, RefLow(reference), topic)) return 0;
    // Topic 0 is its own predecessor.
    std::uint32_t prev = topic >= 1 && topic - 1 < db.header.TopicCount() ? topic - 1 : 0;
    return RefForTopic(handle, db, prev);
  }
  if (db.kind == kKindMarked) {
    // Marked topics are found only forwards, so the walk starts at the first topic and keeps the
    // last one below the reference; the first topic gives itself.
    TopicRef result = db.firstTopic;
    for (TopicRef t = db.firstTopic; t != 0 && RefLow(t) < RefLow(reference); t = NextTopic(t))
      result = t;
    return result;
  }
  return 0;
}

}  // namespace helpview

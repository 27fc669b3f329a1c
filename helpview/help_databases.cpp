/*
 * Opens help databases, keeps a packed record of each in a memory block, and loads their sections
 * when first asked for. OpenHelpDatabase returns an open database of the same name or has OpenAt
 * read the header, enter the block's handle in Reader().databases and follow any database appended
 * to the file. Code works on a DatabaseBlock copy, so a change lasts only after
 * WriteDatabaseBlock, and a copy held across LoadSection can be out of date. DropSections empties
 * the section handles while the databases stay open.
 */
#include "helpview/help_databases.h"

#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "helpview/bytes.h"
#include "helpview/file_slots.h"
#include "helpview/memory_blocks.h"
#include "helpview/reader_state.h"

namespace helpview {
namespace {

// Where each field of a database block starts.
constexpr int kFieldSlot = 0;
constexpr int kFieldFirst = 2;
constexpr int kFieldSections = 6;
constexpr int kFieldKind = 22;
constexpr int kFieldName = 23;
constexpr int kFieldStart = 37;
constexpr int kFieldNext = 41;
constexpr int kFieldHeader = 45;
// The offsets are packed by hand, and this check covers only the total, so a resized field means
// moving each later offset too.
static_assert(kFieldHeader + kHeaderSize == kDatabaseBlockSize);

bool SameName(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    x = base::AsciiUpper(x);
    y = base::AsciiUpper(y);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

const char* BaseName(const char* name) {
  const char* colon = std::strrchr(name, ':');
  if (colon != nullptr) name = colon + 1;
  const char* slash = std::strrchr(name, '/');
  return slash != nullptr ? slash + 1 : name;
}

// The first context number whose map entry is topic 0, or 0x8000 (topic 0 itself).
std::uint16_t FirstTopicLow(std::uint16_t handle) {
  DatabaseBlock db;
  if (!ReadDatabaseBlock(handle, db)) return 0x8000;
  const std::uint16_t context = FirstContextOf(handle, db, 0);
  return context != 0 ? context : 0x8000;
}

// position is 0 for a file's own database and the end of the previous one for an appended
// database. Each takes its own table entry and block but shares the slot, so a failure here leaves
// the slot for OpenHelpDatabase to close.
TopicRef OpenAt(std::uint16_t slot, std::uint32_t position, const char* baseName) {
  std::uint8_t header[kHeaderSize] = {};
  if (ReadFileSlot(slot, position, header, kHeaderSize) == 0) return kErrHeader;
  int entry = -1;
  for (int i = kDatabaseCount - 1; i >= 0; --i) {
    if (Reader().databases[i] == 0) {
      entry = i;
      break;
    }
  }
  std::uint16_t word = Get16(header);
  bool compressed = word == kSignatureLN || word == kSignatureAlt;
  if (position != 0 && !compressed) return kErrNotAppended;
  if (entry < 0) return kErrTableFull;
  std::uint16_t handle = NewBlock(kDatabaseBlockSize);
  if (handle == 0) return kErrNoMemory;
  Reader().databases[entry] = handle;

  DatabaseBlock db;
  std::memset(&db, 0, sizeof db);
  db.fileSlot = slot;
  db.firstTopic = MakeRef(handle, 0);
  db.startOffset = position;
  std::strncpy(db.baseName, baseName, 13);
  db.baseName[13] = '\0';

  if (!compressed) {
    // Without a known signature the file counts as text if its first two bytes are below 0x80; the
    // bytes 0x3E 0x3E (">>") make it the marked kind.
    if ((word & 0x8080) != 0) {
      Reader().databases[entry] = 0;
      FreeBlock(handle);
      return kErrNotHelpFile;
    }
    db.kind = word == 0x3E3E ? kKindMarked : kKindPlain;
    db.header.bytes[6] = word == 0x3E3E ? '>' : 0xFF;
    WriteDatabaseBlock(handle, db);
    return db.firstTopic;
  }
  if (word == kSignatureLN && Get16(header + 2) > 2) {
    Reader().databases[entry] = 0;
    FreeBlock(handle);
    return kErrVersion;
  }
  std::memcpy(db.header.bytes, header, kHeaderSize);
  db.kind = kKindCompressed;
  // Stored before FirstTopicLow, which reads the block back by its handle and loads the context
  // map.
  WriteDatabaseBlock(handle, db);

  TopicRef first = MakeRef(handle, FirstTopicLow(handle));
  std::uint32_t end = db.header.SectionOffset(8);
  TopicRef next = 0;
  // Offset 8 is the database's length: one at 1000 with the value 5000 is followed by one at 6000.
  // The comparison refuses a wrapped sum, so each call moves forward in the file.
  if (end != 0 && position + end > position) next = OpenAt(slot, position + end, "");
  // FirstTopicLow may have stored a section handle in the block; writing back the old copy would
  // lose it.
  if (!ReadDatabaseBlock(handle, db)) return kErrNoMemory;
  db.nextDatabase = IsTopicRef(next) ? next : 0;
  db.firstTopic = first;
  WriteDatabaseBlock(handle, db);
  return first;
}

// Frees the loaded sections of one database; when closing, also the database itself.
void Release(int entry, bool closing) {
  std::uint16_t handle = Reader().databases[entry];
  DatabaseBlock db;
  if (!ReadDatabaseBlock(handle, db)) return;
  if (closing && db.nextDatabase != 0) CloseHelpDatabase(db.nextDatabase);
  for (std::uint16_t& s : db.sections) {
    FreeBlock(s);
    s = 0;
  }
  if (closing) {
    // Databases of one file share the slot, so a chain closes it more than once; after the first
    // time its path is already gone.
    CloseFileSlot(db.fileSlot);
    FreeBlock(handle);
    Reader().databases[entry] = 0;
  } else {
    // Without this the block would keep freed handles, and LoadSection would hand them out.
    WriteDatabaseBlock(handle, db);
  }
}

}  // namespace

std::uint16_t DatabaseHeader::Signature() const { return Get16(bytes); }
std::uint16_t DatabaseHeader::Version() const { return Get16(bytes + 2); }
std::uint16_t DatabaseHeader::Flags() const { return Get16(bytes + 4); }
std::uint16_t DatabaseHeader::TopicCount() const { return Get16(bytes + 8); }
std::uint16_t DatabaseHeader::ContextCount() const { return Get16(bytes + 10); }
std::uint16_t DatabaseHeader::PredefinedCount() const { return Get16(bytes + 14); }
void DatabaseHeader::Name(char out[14]) const {
  std::memcpy(out, bytes + 16, 13);
  out[13] = '\0';
}
std::uint32_t DatabaseHeader::SectionOffset(int k) const { return Get32(bytes + 34 + 4 * k); }

bool ReadDatabaseBlock(std::uint16_t handle, DatabaseBlock& out) {
  const std::uint8_t* p = BlockAddress(handle);
  if (p == nullptr || BlockSize(handle) < kDatabaseBlockSize) return false;
  out.fileSlot = Get16(p + kFieldSlot);
  out.firstTopic = Get32(p + kFieldFirst);
  for (int k = 0; k < kSectionCount; ++k) out.sections[k] = Get16(p + kFieldSections + 2 * k);
  out.kind = p[kFieldKind];
  std::memcpy(out.baseName, p + kFieldName, 14);
  out.baseName[13] = '\0';
  out.startOffset = Get32(p + kFieldStart);
  out.nextDatabase = Get32(p + kFieldNext);
  std::memcpy(out.header.bytes, p + kFieldHeader, kHeaderSize);
  ReleaseBlock(handle);
  return true;
}

void WriteDatabaseBlock(std::uint16_t handle, const DatabaseBlock& db) {
  std::uint8_t* p = BlockAddress(handle);
  if (p == nullptr || BlockSize(handle) < kDatabaseBlockSize) return;
  Put16(p + kFieldSlot, db.fileSlot);
  Put32(p + kFieldFirst, db.firstTopic);
  for (int k = 0; k < kSectionCount; ++k) Put16(p + kFieldSections + 2 * k, db.sections[k]);
  p[kFieldKind] = db.kind;
  std::memcpy(p + kFieldName, db.baseName, 14);
  Put32(p + kFieldStart, db.startOffset);
  Put32(p + kFieldNext, db.nextDatabase);
  std::memcpy(p + kFieldHeader, db.header.bytes, kHeaderSize);
  ReleaseBlock(handle);
}

TopicRef OpenHelpDatabase(const char* name) {
  if (name == nullptr) return kErrNotFound;
  const char* base = BaseName(name);
  // Only base names are compared, ignoring ASCII case, so after a/tool.hlp a request for
  // b/TOOL.HLP returns the database already open.
  for (std::uint16_t handle : Reader().databases) {
    DatabaseBlock db;
    if (handle == 0 || !ReadDatabaseBlock(handle, db)) continue;
    char dbName[14];
    db.header.Name(dbName);
    if ((db.baseName[0] != '\0' && SameName(db.baseName, base)) ||
        (dbName[0] != '\0' && SameName(dbName, base)))
      return db.firstTopic;
  }
  std::uint16_t slot = OpenOnHelpPath(name, 0);
  if (slot == 0) return kErrNotFound;
  TopicRef r = OpenAt(slot, 0, base);
  if (!IsTopicRef(r)) CloseFileSlot(slot);
  return r;
}

void CloseHelpDatabase(TopicRef reference) {
  std::uint16_t handle = RefDatabase(reference);
  // 0 marks a free table entry and would match those in the loop.
  if (handle == 0) return;
  for (int i = 0; i < kDatabaseCount; ++i)
    if (Reader().databases[i] == handle) Release(i, true);
}

void DropSections() {
  for (int i = 0; i < kDatabaseCount; ++i)
    if (Reader().databases[i] != 0) Release(i, false);
}

// Returns 0 when the database has no such section and kSectionUnavailable when it cannot be
// loaded. The handle stays the database's own and is freed by DropSections or on closing, so
// callers must not free it.
std::uint16_t LoadSection(std::uint16_t database, int section) {
  if (section < 0 || section >= kSectionCount) return 0;
  DatabaseBlock db;
  if (!ReadDatabaseBlock(database, db)) return kSectionUnavailable;
  if (db.kind != kKindCompressed) return 0;
  if (db.sections[section] != 0) return db.sections[section];
  std::uint32_t offset = db.header.SectionOffset(section);
  if (offset == 0) return 0;
  std::uint32_t length = 0;
  bool bounded = false;
  for (int k = section + 1; k <= 8; ++k) {
    std::uint32_t later = db.header.SectionOffset(k);
    if (later != 0) {
      // The section runs to the next nonzero offset, and only the low words are subtracted:
      // 0x1FF00 to 0x20100 gives 0x0200. The length therefore stays below 64 KB.
      length = static_cast<std::uint16_t>(static_cast<std::uint16_t>(later) - static_cast<std::uint16_t>(offset));
      bounded = true;
      break;
    }
  }
  if (!bounded) return kSectionUnavailable;
  // A section that starts past the end of the file reads nothing: it is unavailable at once,
  // without a block made, cleared and freed again on every query.
  if (db.startOffset + offset >= ReadFileSlot(db.fileSlot, 0, nullptr, 0)) return kSectionUnavailable;
  std::uint32_t extra = section == kSectionKeywords ? kKeywordOffsetsSize : 0;
  std::uint16_t block = NewBlock(length + extra);
  if (block == 0) return kSectionUnavailable;
  if (!ReadDatabaseBlock(database, db)) {
    FreeBlock(block);
    return kSectionUnavailable;
  }
  db.sections[section] = block;
  WriteDatabaseBlock(database, db);

  // What the file holds is read; the rest of the block (what lies past its end) is cleared.
  std::uint8_t* p = BlockAddress(block);
  std::memset(p, 0, extra);
  std::uint32_t got = length == 0 ? 0 : ReadFileSlot(db.fileSlot, db.startOffset + offset, p + extra, length);
  std::memset(p + extra + got, 0, length - got);
  // Nothing read, as with two equal offsets, takes the recorded handle back, so a later call tries
  // again rather than finding a freed block.
  if (got == 0) {
    ReleaseBlock(block);
    db.sections[section] = 0;
    FreeBlock(block);
    WriteDatabaseBlock(database, db);
    return kSectionUnavailable;
  }
  if (section == kSectionKeywords) {
    std::uint32_t pos = 0;
    // Each entry is a length byte and its text: with lengths 5 and 3, entries start at 0, 6 and 10
    // behind the table. Stored offsets count from the block's start and must fit 16 bits; those
    // not reached stay 0, which ExpandRecord refuses.
    for (int k = 0; k < kKeywordCount && pos < length && extra + pos <= 0xFFFF; ++k) {
      Put16(p + 2 * k, static_cast<std::uint16_t>(extra + pos));
      pos += 1u + p[extra + pos];
    }
  }
  ReleaseBlock(block);
  return block;
}

std::uint16_t FirstContextOf(std::uint16_t database, const DatabaseBlock& db, std::uint32_t topic) {
  std::uint16_t map = LoadSection(database, kSectionContextMap);
  if (map == 0 || map == kSectionUnavailable) return 0;
  std::uint32_t count = db.header.ContextCount();
  if (count > BlockSize(map) / 2) count = BlockSize(map) / 2;
  // Contexts are map positions plus 1, so a topic found at position 4 gives context 5. The cap
  // keeps results at or below 0x7FFF, clear of the 0x8000 that FirstTopicLow uses for topic 0
  // itself.
  if (count > 0x7FFF) count = 0x7FFF;
  const std::uint32_t k =
      topic <= 0xFFFF ? FindWord16(BlockAddress(map), count, static_cast<std::uint16_t>(topic)) : count;
  ReleaseBlock(map);
  return k < count ? static_cast<std::uint16_t>(k + 1) : 0;
}

int DatabasesInUse() {
  int n = 0;
  for (std::uint16_t h : Reader().databases)
    if (h != 0) ++n;
  return n;
}

}  // namespace helpview

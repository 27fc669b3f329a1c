#pragma once
// The table of open help databases, their chains of appended databases and loaded sections.
#include <cstdint>

#include "helpview/topic_ref.h"

namespace helpview {

constexpr int kDatabaseCount = 100;
constexpr int kHeaderSize = 70;
constexpr int kDatabaseBlockSize = 115;
constexpr int kSectionCount = 8;
constexpr int kKeywordCount = 1024;
constexpr std::uint32_t kKeywordOffsetsSize = 2 * kKeywordCount;
constexpr std::uint16_t kSignatureLN = 0x4E4C;
constexpr std::uint16_t kSignatureAlt = 0x928B;
constexpr std::uint16_t kSectionUnavailable = 0xFFFF;

// Sections of a compressed database.
constexpr int kSectionTopicIndex = 0;
constexpr int kSectionContextStrings = 1;
constexpr int kSectionContextMap = 2;
constexpr int kSectionKeywords = 3;
constexpr int kSectionHuffman = 4;
constexpr int kSectionTopicText = 5;

// The 70-byte header of a compressed database.
struct DatabaseHeader {
  std::uint8_t bytes[kHeaderSize];

  std::uint16_t Signature() const;
  std::uint16_t Version() const;
  std::uint16_t Flags() const;
  std::uint8_t ControlCharacter() const { return bytes[6]; }
  std::uint16_t TopicCount() const;
  std::uint16_t ContextCount() const;
  std::uint16_t PredefinedCount() const;
  // The zero-terminated database name (at most 13 characters are taken).
  void Name(char out[14]) const;
  std::uint32_t SectionOffset(int k) const;
};

// One open database, copied out of its block to be read and back after a change.
struct DatabaseBlock {
  std::uint16_t fileSlot;
  TopicRef firstTopic;
  std::uint16_t sections[kSectionCount];
  std::uint8_t kind;
  char baseName[14];
  std::uint32_t startOffset;
  TopicRef nextDatabase;
  DatabaseHeader header;
};

// Copies a database's block out (false when the handle holds none).
bool ReadDatabaseBlock(std::uint16_t handle, DatabaseBlock& out);
void WriteDatabaseBlock(std::uint16_t handle, const DatabaseBlock& block);

TopicRef OpenHelpDatabase(const char* name);
void CloseHelpDatabase(TopicRef reference);
void DropSections();
// Block handle of the section, 0 when absent, 0xFFFF when it cannot be loaded.
std::uint16_t LoadSection(std::uint16_t database, int section);
// The first context number (1 up) whose context map entry is `topic`, 0 for none; `db` is the
// database's block.
std::uint16_t FirstContextOf(std::uint16_t database, const DatabaseBlock& db, std::uint32_t topic);
// Number of database table entries in use (for tests and diagnostics).
int DatabasesInUse();

}  // namespace helpview

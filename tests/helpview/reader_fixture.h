/*
 * Each test starts with an emptied program path, no HELPFILES variable and a temporary directory,
 * and the environment is put back afterwards. Open collects the databases a test opens, and Expand
 * and Lines turn a topic into its text. The teardown closes what was collected before it checks
 * that no database, block or file slot is still in use.
 */
#pragma once
// A test fixture that leaves the reader's program-wide tables as it found them.
#include <cstdint>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "helpview/help_reader.h"
#include "tests/helpview/fixture_builder.h"

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    helpview::SetProgramPath("");
    SaveEnv("PATH");
    SaveEnv("HELPFILES");
    unsetenv("HELPFILES");
  }

  void TearDown() override {
    // Closing comes first because the counts checked below must be 0; a database opened other than
    // through Open has to be added to opened_ by hand.
    for (helpview::TopicRef r : opened_) helpview::CloseHelpDatabase(r);
    helpview::ResetBlockAllocator();
    helpview::SetProgramPath(nullptr);
    // Values go back in the order they were saved, so with a name saved twice the later value
    // wins. A variable that was not set is removed, not set to an empty string.
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    EXPECT_EQ(helpview::DatabasesInUse(), 0);
    EXPECT_EQ(helpview::BlocksInUse(), 0);
    for (std::uint16_t s = 1; s <= helpview::kFileSlotCount; ++s) EXPECT_EQ(helpview::FileSlotPath(s), nullptr);
  }

  // Opens a help database and closes it when the test ends.
  helpview::TopicRef Open(const std::string& name) {
    helpview::TopicRef r = helpview::OpenHelpDatabase(name.c_str());
    if (helpview::IsTopicRef(r)) opened_.push_back(r);
    return r;
  }

  void SaveEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    saved_.emplace_back(name, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
  }

  // Reads and expands a topic; empty when it cannot be had.
  std::vector<std::uint8_t> Expand(helpview::TopicRef r,
                              helpview::ExpandResult expected = helpview::ExpandResult::Expanded) {
    std::uint32_t n = helpview::CompressedSize(r);
    if (n == 0) return {};
    std::vector<std::uint8_t> stored(n);
    // Given a buffer, ReadTopic returns the bytes the expanded topic needs, header and closing 0
    // included.
    std::uint32_t m = helpview::ReadTopic(r, stored.data(), n);
    if (m == 0) return {};
    std::vector<std::uint8_t> out(m);
    EXPECT_EQ(helpview::ExpandTopic(stored.data(), n, out.data(), m, r), expected);
    return out;
  }

  // The lines of an expanded topic as GetLine gives them.
  static std::vector<std::string> Lines(std::vector<std::uint8_t>& topic) {
    std::vector<std::string> lines;
    // Room for 255 characters and the closing 0; longer lines come back cut.
    char buffer[256];
    std::uint32_t count = helpview::CountLines(topic.data(), static_cast<std::uint32_t>(topic.size()));
    for (std::uint32_t k = 1; k <= count; ++k) {
      if (helpview::GetLine(k, sizeof buffer, buffer, topic.data(), static_cast<std::uint32_t>(topic.size())) == 0)
        break;
      lines.emplace_back(buffer);
    }
    return lines;
  }

  fixture::TempDir dir_;
  std::vector<helpview::TopicRef> opened_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Shared set-up for the settings tests: a fresh record, recorded message boxes, and a
// temporary directory that is the current directory while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/option_set.h"
#include "toolkit/core/message_box.h"

struct RecordedBox {
  std::string caption;
  std::string text;
  UINT style;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every box shown so far as "caption: text", then forgets them.
  std::vector<std::string> TakeBoxes();
  const std::vector<RecordedBox>& Boxes() const;

  // Writes `bytes` to a file in the temporary directory and reads it as Open does.
  void Load(const std::string& bytes, const char* name = "in.dat");
  // What Save writes for the current record into a user's file.
  std::string Written();

  static void WriteFile(const std::string& path, const std::string& bytes);
  static std::string ReadFile(const std::string& path);
  static bool Exists(const std::string& path);

  std::string directory_;
  std::string startDirectory_;
};

// The record as ResetOptions leaves it.
settings::OptionSet Defaults();

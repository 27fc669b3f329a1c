// A scratch directory, recorded message boxes and the TALVO stand-in's argument log for the
// tests that run the tool.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/core/types.h"

struct RecordedBox {
  std::string text;
  std::string caption;  // "(null)" for a box given no caption
  UINT style;
};

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The argument vectors the stand-in logged, oldest first (program name included).
  std::vector<std::vector<std::string>> LoggedRuns() const;
  // Waits (bounded) until the stand-in has logged `count` runs; for launches that return at once.
  bool WaitForRuns(std::size_t count) const;

  static bool Exists(const std::string& name);
  static void Touch(const std::string& name);
  static std::string ReadFile(const std::string& name);

  std::string directory_;
  std::string log_;
  static std::vector<RecordedBox> boxes_;

 private:
  std::string oldDirectory_;
  std::string oldPath_;
  int savedStdin_ = -1;
};

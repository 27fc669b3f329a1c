#pragma once

#include <string>

#include "tests/console_run/console_run.h"

namespace veltran_test {

inline const std::string kDone = "\nVELTRAN  -  Terminating Normally\n";

// Runs veltran on `input` in a fresh directory; the output file's bytes land in `output`.
inline console_run::Result Encode(const std::string& input, const std::string& tabSize,
                                  std::string& output) {
  console_run::TempDir dir;
  console_run::WriteFile(dir / "in.c", input);
  std::vector<std::string> args = {"in.c", "out.c"};
  if (!tabSize.empty()) args.push_back(tabSize);
  console_run::Result result = console_run::Run(console_run::Program("veltran"), args, "", dir.path());
  output = console_run::ReadFile(dir / "out.c");
  return result;
}

}  // namespace veltran_test

namespace veltran_test {

// The text with its tabs expanded by coreutils expand, tab stops every `tabSize` columns.
inline std::string Expand(const std::string& text, int tabSize) {
  console_run::TempDir dir;
  console_run::WriteFile(dir / "text", text);
  const console_run::Result result =
      console_run::Run("expand", {"-t", std::to_string(tabSize), (dir / "text").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

}  // namespace veltran_test

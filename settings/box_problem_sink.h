// The front end's connection of the settings core's problems: each one a message box.
#pragma once

#include <cstdint>

#include "settings/problem_sink.h"
#include "toolkit/core/types.h"

namespace settings {

class BoxProblemSink final : public ProblemSink {
 public:
  explicit BoxProblemSink(HWND owner) : owner_(owner) {}
  // An "Error" box with the stop icon, or an "EXCLAIM" box with the exclamation icon.
  void Report(ProblemKind kind, const char* text) override;

 private:
  HWND owner_;
};

// Shows an "Error" box with the stop icon: the text immediately followed by the number.
void ReportError(HWND owner, const char* text, std::int16_t number);

// Shows an "EXCLAIM" box with the exclamation icon: a file could not be opened or closed.
void ReportFileProblem(HWND owner, const char* text);

}  // namespace settings

/*
 * Shows the settings core's problems as message boxes. Each function taking an owner window builds
 * a short-lived sink for it and calls the core function of the same name, which reports back
 * through Report.
 */
#include "settings/box_problem_sink.h"

#include <cstdint>

#include "settings/control_reader.h"
#include "settings/messages.h"
#include "toolkit/core/message_box.h"

namespace settings {

void BoxProblemSink::Report(ProblemKind kind, const char* text) {
  if (kind == ProblemKind::File) {
    MessageBox(owner_, text, "EXCLAIM", MB_OK | MB_ICONEXCLAMATION);
  } else {
    MessageBox(owner_, text, "Error", MB_OK | MB_ICONSTOP);
  }
}

void ReportError(HWND owner, const char* text, std::int16_t number) {
  BoxProblemSink boxes(owner);
  // Passing a sink instead of a window selects the core's overload, so this doesn't call itself.
  ReportError(boxes, text, number);
}

void ReportFileProblem(HWND owner, const char* text) {
  BoxProblemSink boxes(owner);
  ReportFileProblem(boxes, text);
}

int LoadControlFile(HWND owner) {
  BoxProblemSink boxes(owner);
  return LoadControlFile(boxes);
}

bool ReadControlFile(HWND owner, const char* path) {
  BoxProblemSink boxes(owner);
  return ReadControlFile(boxes, path);
}

void ReadControlStream(HWND owner, std::FILE* file) {
  BoxProblemSink boxes(owner);
  ReadControlStream(boxes, file);
}

}  // namespace settings

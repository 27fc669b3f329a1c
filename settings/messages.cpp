/*
 * Formats problem texts and hands them to the sink, marked as an error or a file problem.
 */
#include "settings/messages.h"

#include <cstdint>
#include <cstdio>

namespace settings {

void ReportError(ProblemSink& problems, const char* text, std::int16_t number) {
  char message[256];
  // "Bad size " and 12 give "Bad size 12"; anything beyond 255 characters is cut.
  std::snprintf(message, sizeof message, "%s%d", text, static_cast<int>(number));
  problems.Report(ProblemKind::Error, message);
}

void ReportSwitchProblem(ProblemSink& problems, const char* text) {
  problems.Report(ProblemKind::Error, text);
}

void ReportFileProblem(ProblemSink& problems, const char* text) {
  problems.Report(ProblemKind::File, text);
}

}  // namespace settings

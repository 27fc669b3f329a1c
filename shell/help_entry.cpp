/*
 * Hands each help call to the installed engine, or appends it to a list and reports success when
 * there is none.
 */
#include "shell/help_entry.h"

namespace shell {
namespace {

HelpEngine installedEngine = nullptr;

std::vector<RecordedHelpCall>& Recorded() {
  static std::vector<RecordedHelpCall> calls;
  return calls;
}

}  // namespace

void SetHelpEngine(HelpEngine engine) { installedEngine = engine; }

BOOL HelpCall(HWND owner, const char* file, WORD command, LPARAM datum) {
  if (installedEngine != nullptr) return installedEngine(owner, file, command, datum);
  // A null file, as in the HELP_QUIT call on closing, is recorded as "" because std::string cannot
  // be built from null.
  Recorded().push_back({owner, file != nullptr ? file : "", command, datum});
  return TRUE;
}

const std::vector<RecordedHelpCall>& RecordedHelpCalls() { return Recorded(); }

void ClearRecordedHelpCalls() { Recorded().clear(); }

}  // namespace shell

#include "shell/help_entry.h"

#include "shell/shell_state.h"

namespace shell {
namespace {

HelpEngine installedEngine = nullptr;

}  // namespace

void SetHelpEngine(HelpEngine engine) { installedEngine = engine; }

BOOL HelpCall(HWND owner, const char* file, WORD command, LPARAM datum) {
  if (installedEngine != nullptr) return installedEngine(owner, file, command, datum);
  Shell().recordedHelpCalls.push_back({owner, file != nullptr ? file : "", command, datum});
  return TRUE;
}

const std::vector<RecordedHelpCall>& RecordedHelpCalls() { return Shell().recordedHelpCalls; }

void ClearRecordedHelpCalls() { Shell().recordedHelpCalls.clear(); }

}  // namespace shell

#include "shell/help_entry.h"

#include "shell/shell_state.h"

namespace shell {

void SetHelpEngine(HelpEngine engine) { Shell().attached.helpEngine = engine; }

BOOL HelpCall(HWND owner, const char* file, WORD command, LPARAM datum) {
  if (const HelpEngine engine = Shell().attached.helpEngine) return engine(owner, file, command, datum);
  Shell().session.recordedHelpCalls.push_back({owner, file != nullptr ? file : "", command, datum});
  return TRUE;
}

const std::vector<RecordedHelpCall>& RecordedHelpCalls() { return Shell().session.recordedHelpCalls; }

void ClearRecordedHelpCalls() { Shell().session.recordedHelpCalls.clear(); }

}  // namespace shell

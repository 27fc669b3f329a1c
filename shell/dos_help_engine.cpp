/*
 * Passes each help call unchanged to the help viewer and returns its result.
 */
#include "shell/dos_help_engine.h"

#include "helpview/viewer.h"

namespace shell {

BOOL DosHelpEngine(HWND owner, const char* file, WORD command, LPARAM datum) {
  return helpview::ShowHelp(owner, file, command, datum);
}

}  // namespace shell

// The one help call every help request ends in (owner window, help file name, command, datum),
// forwarded to the help engine the program installs.
#pragma once

#include <string>
#include <vector>

#include "toolkit/core/help_commands.h"
#include "toolkit/core/types.h"

namespace shell {

using HelpEngine = BOOL (*)(HWND owner, const char* file, WORD command, LPARAM datum);

// Installs the help engine (the DOS help viewer or the desktop help window); null removes it.
void SetHelpEngine(HelpEngine engine);

// Makes the help call; without an engine the call is recorded and TRUE returned.
BOOL HelpCall(HWND owner, const char* file, WORD command, LPARAM datum);

struct RecordedHelpCall {
  HWND owner;
  std::string file;
  WORD command;
  LPARAM datum;  // a context number, or the address of a key call's keyword

  bool operator==(const RecordedHelpCall&) const = default;
};

// The calls made while no engine was installed, oldest first.
const std::vector<RecordedHelpCall>& RecordedHelpCalls();
void ClearRecordedHelpCalls();

}  // namespace shell

// The desktop build's help engine: a help window of the window kit that shows the topics of a
// help database with the help reader, and the help call that drives it.
#pragma once

#include <string>
#include <vector>

#include "base/resource_ids.h"
#include "toolkit/core/types.h"

namespace helpview {

// The help call (owner, help file, command, datum) with the commands context 1, quit 2, index 3,
// help on help 4 and key 0x101; TRUE when it was answered.
BOOL DesktopHelp(HWND owner, const char* file, WORD command, LPARAM datum);

// The commands of the help window's buttons and its list of lines are in base/resource_ids.h.

// What the help window shows now: the window (0 when there is none) and the topic's lines.
HWND DesktopHelpWindow();
const std::vector<std::string>& DesktopHelpLines();
// The topic name a help call looks up in the file for a context number.
std::string DesktopHelpContextTopic(unsigned long context, bool (*fileHasTopic)(const char* name));

}  // namespace helpview

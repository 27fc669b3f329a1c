#pragma once
// The help viewer: the DOS build's help engine, a window of class "Help" showing one topic at a time.
#include "base/resource_ids.h"
#include "helpview/topic_lines.h"
#include "helpview/topic_ref.h"
#include "toolkit/core/help_commands.h"
#include "toolkit/core/types.h"

namespace helpview {

// The commands of the viewer's menu and buttons are in base/resource_ids.h.

// The one entry the help call of the DOS build goes to; returns 1 or 0.
int ShowHelp(HWND asking, const char* file, UINT command, LPARAM datum);
LRESULT HelpViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Reads, expands and shows a topic; 1 when shown.
int DisplayTopic(HWND hwnd, TopicRef reference);
// Closes the current help file and opens the named one for the viewer; 1 or 0.
int OpenViewerFile(const char* name);
// A TopicRef, or kNoViewerTopic when the name is not found.
TopicRef FindViewerTopic(TopicRef file, const char* name);
constexpr TopicRef kNoViewerTopic = 0xFFFFFFFFu;

}  // namespace helpview

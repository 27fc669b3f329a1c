#pragma once
// The help viewer: the DOS build's help engine, a window of class "Help" showing one topic at a time.
#include "helpview/topic_lines.h"
#include "helpview/topic_ref.h"
#include "toolkit/core/help_commands.h"
#include "toolkit/core/types.h"

// Commands of the viewer's menu and buttons.
constexpr WORD IDM_HELP_OPEN = 110;
constexpr WORD IDM_HELP_CLOSE = 111;
constexpr WORD IDM_HELP_SEARCH = 112;
constexpr WORD IDM_HELP_EXIT = 999;
constexpr WORD IDB_HELP_NEXT = 300;
constexpr WORD IDB_HELP_PREV = 301;
constexpr WORD IDB_HELP_BACK = 302;
constexpr WORD IDB_HELP_CANCEL = 2;
constexpr int IDC_SEARCH_TOPIC = 230;

// The one entry the help call of the DOS build goes to; returns 1 or 0.
int ShowHelp(HWND asking, const char* file, UINT command, LPARAM datum);
LRESULT HelpViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Reads, expands and shows a topic; 1 when shown.
int DisplayTopic(HWND hwnd, helpview::TopicRef reference);
// Closes the current help file and opens the named one for the viewer; 1 or 0.
int OpenViewerFile(const char* name);
// A TopicRef, or kNoViewerTopic when the name is not found.
helpview::TopicRef FindViewerTopic(helpview::TopicRef file, const char* name);
constexpr helpview::TopicRef kNoViewerTopic = 0xFFFFFFFFu;

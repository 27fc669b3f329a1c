// The dialogs of the File and Help menus: Open, Save As, Run and About.
#pragma once

#include "settings/option_set.h"
#include "toolkit/core/types.h"

namespace shell {

// The name Save As was confirmed with; it becomes the settings' file name only once the file is
// saved under it.
extern settings::NameText saveAsChosenName;

BOOL FILEOPENMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SAVEASMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RUNMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shell

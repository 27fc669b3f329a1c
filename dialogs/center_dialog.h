// Places a dialog at the centre of the main window's client area.
#pragma once

#include "toolkit/core/types.h"

namespace dialogs {

// Centres the dialog on the main window's client area, `offset` rows or units lower when not 0.
// Without a main window the dialog stays where its template put it.
void CenterDialog(HWND dialog, int offset);

}  // namespace dialogs

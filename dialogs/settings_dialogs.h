// The dialog procedures of the twenty-six settings dialogs, one per template, for DialogBox.
#pragma once

#include "toolkit/core/types.h"

namespace dialogs {

// Parsing menu.
BOOL CPPMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The parameter types must match the definition exactly: a definition with other types would be an
// overload and leave this one undefined at link time.
BOOL NONANSIMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL UNIXMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL VERBOSEMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Edits the macro expansion settings; the define text fields are those of DEFINESMSGPROC.
BOOL DEFINEMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Messages menu.
BOOL BEEPSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COLORMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL NOTICESMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Edits logMode, the choice between no log, a new one and an appended one.
BOOL DISPLAYMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Inputs menu.
BOOL INCLUDESMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DEFINESMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILESMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Binds three text fields, where the other Inputs dialogs bind five.
BOOL CONTROLSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Output name and Reports menu.
BOOL OUTPUTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FUNCTIONMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COMMENTSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL METRICSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LISTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL REFERENCMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Sets classTreeMode alone; cppParsing is set through CPPMSGPROC.
BOOL CPPTREEMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Layout menu.
BOOL GRAPHICSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL REPORTSMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PAGEMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// This one, BRACESMSGPROC and INDENTMSGPROC are the Layout dialogs whose descriptions carry a
// second control list next to the bindings, so a new row there means looking at both.
BOOL REFORMATMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BRACESMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL INDENTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dialogs

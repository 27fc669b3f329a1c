// Painting by position in a window's client area (character cells in the text kit), scrolling,
// and the questions the help viewer asks about windows.
#pragma once

#include "toolkit/core/types.h"

// Writes text at a column and row of the client area in a colour attribute; a negative column is clipped.
void PutCellText(HWND hwnd, int row, int column, const char* text, BYTE attribute);
// Writes `length` characters of a text.
void PutCellTextN(HWND hwnd, int row, int column, const char* text, int length, BYTE attribute);
// Clears a row of the client area from a column to the right edge.
void ClearCellRow(HWND hwnd, int row, int column, BYTE attribute);
// Fills the client area with the window's colour.
void EraseWindow(HWND hwnd);
// The window's colour attribute (background x 16 + foreground in the text kit).
BYTE GetWindowAttribute(HWND hwnd);
void SetWindowAttribute(HWND hwnd, BYTE attribute);
// Scrolls the client area (or a rectangle of it) by dx columns and dy rows; uncovered cells take
// the window's colour.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* area, const RECT* clip);
// Average character width (1 in the text kit).
int GetAverageCharWidth();
// Whether the screen shows monochrome attributes (no colour, or NO_COLOR set).
BOOL IsMonochromeDisplay();
// Whether a window is a dialog box (every dialog the kit makes is marked so).
BOOL IsDialogWindow(HWND hwnd);
// Whether a window is a scroll-bar control.
BOOL IsScrollBarWindow(HWND hwnd);

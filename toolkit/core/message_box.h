// Modal message boxes.
#pragma once

#include "types.h"

// Button sets and icons, Windows values. The Yes/No set differs between builds (the build
// description says which value means Yes/No); the settings code uses OK boxes only.
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and returns the button chosen. A null caption gives the kit's default caption.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// A sink sees every box instead of the screen: tests record them, command-line tools print them.
// Returns the sink in place before; a null sink gives the kit's own boxes back.
using MessageBoxSink = int (*)(HWND owner, const char* text, const char* caption, UINT style);
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// The caption a box shows when it is given none.
const char* DefaultMessageBoxCaption();

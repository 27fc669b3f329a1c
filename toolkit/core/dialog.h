// The dialog manager: modal dialogs from templates or built at run time, dialog items,
// keyboard navigation, directory lists and the kit's open-file dialog.
#pragma once

#include "toolkit/core/messages.h"
#include "toolkit/core/types.h"

// Runs the named template of the current resources modally; returns the EndDialog value, -1 when
// the template or one of its classes is missing.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
// Makes a dialog from a template without running it (shown at once).
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// A dialog-type window without a template, in screen rows and columns (bottom and right
// inclusive). attribute 255 gives the default colours; proc may be null. The window class is
// the kit's dialog class, or `className` for the second form.
HWND CreateDialogWindow(HWND parent, int top, int left, int bottom, int right, const char* title, BYTE attribute,
                        DWORD style, DLGPROC proc, int id);
HWND CreateDialogWindowOfClass(const char* className, HWND parent, int top, int left, int bottom, int right,
                               const char* title, BYTE attribute, DWORD style, DLGPROC proc, int id);
// Runs the modal loop on such a window; returns the EndDialog value and destroys the window.
int RunDialogWindow(HWND dialog);

HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Leading blanks, an optional minus (signed), then the digits up to the first other character.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Fills list `listId` with the files matching the pattern of `pathSpec` (after changing to its
// directory part) and, by the attributes, "[..]" and "[name]" directory entries; static
// `staticId` shows the current directory. Returns FALSE when the directory does not exist.
int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes);
// Copies the selected entry into the buffer ("name/" for a directory); TRUE for a directory.
BOOL DlgDirSelect(HWND dialog, char* buffer, int listId);

// The kit's own modal open-file dialog. Returns non-zero on OK with the chosen path.
int OpenFileDialog(HWND owner, const char* mask, char* path, int size);

// Moves a dialog so that it is centred on the screen (kit dialogs and message boxes use it).
void CenterOnScreen(HWND hwnd);

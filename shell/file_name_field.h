// What Open and Save As share: the directory list, the name field and its check, and the
// messages both handle alike.
#pragma once

#include "base/resource_ids.h"
#include "settings/fixed_text.h"
#include "toolkit/core/types.h"

namespace shell {

// The controls both dialogs have, under the same numbers.
inline constexpr int kNameField = IDC_FILEOPEN_FILE_NAME;
inline constexpr int kDirectoryList = IDC_FILEOPEN_DIRECTORIES;
inline constexpr int kDirectoryText = IDC_FILEOPEN_DIRECTORY;
inline constexpr int kFileHelpButton = IDC_FILEOPEN_HELP;
static_assert(kNameField == IDC_SAVEAS_FILE_NAME && kDirectoryList == IDC_SAVEAS_DIRECTORIES &&
              kDirectoryText == IDC_SAVEAS_DIRECTORY && kFileHelpButton == IDC_SAVEAS_HELP);
inline constexpr int kFileNameLimit = 32;

// Fills the directory list and the directory text from the current directory, read into the
// work buffer (at most 64 characters; a deeper directory leaves the buffer empty, which lists
// the current directory all the same).
void FillDirectories(HWND dialog, char* workBuffer, int workSize);

// On a double-click of a directory entry: makes it current and refills the list. True when the
// entry was a directory.
bool EnterSelectedDirectory(HWND dialog, char* workBuffer);
// Enter (OK) while the directory list has the focus changes into its selected entry, as a double
// click does; false when the focus is elsewhere or nothing is selected (OK then goes on).
bool EnterFocusedDirectory(HWND dialog, char* workBuffer);

// Stores the name field into the setting, then checks it: true when it is not empty; otherwise
// beeps, says so, and puts the focus back on the field.
bool StoreRequiredName(HWND dialog, settings::FixedText<32>& setting);

// The messages Open and Save As handle alike, for a dialog whose help is `helpContext`: Cancel,
// the Help button (which posts a help request), the name field's focus notifications, the close
// box (which posts Cancel) and the help request. FALSE for any other message.
BOOL FileDialogSharedMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, DWORD helpContext);

}  // namespace shell

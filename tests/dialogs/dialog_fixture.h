// Runs the settings dialogs on the real kit, headless, in either build's templates, and drives
// them as a user does: clicks on controls, keys and typing.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/option_set.h"
#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"

enum class Build { Dos, Win };

const char* BuildName(Build build);
const char* HelpFileOf(Build build);

class DialogTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Starts the kit for the build (the Windows templates on a screen large enough for their
  // dialog units), resets the settings and makes the main window the dialogs centre on.
  void Begin(Build build);

  // Runs a dialog modally over the script queued so far.
  int Run(const char* templateName, DLGPROC proc);

  // Script steps.
  void Click(int id);                       // a click in the middle of the control
  void Retype(int id, const char* text);    // click the field, erase it, type the text
  void Press(WPARAM key);
  void Then(std::function<void()> action);

  // While a dialog runs.
  static HWND Dialog() { return GetActiveWindow(); }
  static UINT Checked(int id) { return IsDlgButtonChecked(Dialog(), id); }
  static std::string TextOf(int id);        // the field's text
  static RECT RectOf(int id);

  std::optional<HeadlessDriver> driver;
  Build build = Build::Dos;
  HWND mainWindow = 0;
};

// The text with trailing blanks removed.
std::string Trimmed(std::string text);

// Runs the terminal build's front end headless in a scratch directory: scripted input, recorded
// message boxes (answered from a queue) and recorded help calls.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/help_entry.h"
#include "tests/shell/run_fixture.h"
#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"

class ShellTest : public RunFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs ShellMain with the command line over the script given so far; the script should end
  // the program (CloseMain or Exit).
  int RunShell(const char* commandLine = "");
  // Script steps.
  void CloseMain();
  void Menu(char title, char item);
  void Answer(int button) { answers_.push_back(button); }

  // Writes the settings as a control file with the writer, then resets them.
  static void WriteSettingsAs(const char* name);
  static bool Checked(UINT command);
  // The items of the three refreshed menus that carry a check mark now, in menu order.
  static std::vector<UINT> CheckedItems();
  static std::vector<shell::RecordedHelpCall> HelpCalls() { return shell::RecordedHelpCalls(); }
  static std::string ItemText(HWND dialog, int id);
  static std::vector<std::string> ListItems(HWND dialog, int id);
  // The dialog now on top, 0 when the main window is.
  static HWND TopDialog();

  HeadlessDriver driver;
  static std::deque<int> answers_;
};

inline const std::vector<UINT> kDefaultChecks = {2100, 2200, 2250, 3050, 3100, 3150, 3200, 6050, 6100, 6150, 6200, 6250};

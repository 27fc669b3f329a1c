// Runs the help viewer headless over the test help files, with a main window to ask for help.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/viewer.h"
#include "helpview/viewer_state.h"
#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"

struct Box {
  std::string text;
  std::string caption;  // "(none)" for a box given no caption
  UINT style;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Asks for help from the main window with the test help file.
  int Help(UINT command, LPARAM datum);
  int HelpKey(const char* key) { return Help(HELP_KEY, reinterpret_cast<LPARAM>(key)); }
  HWND Viewer() const { return helpview::Viewer().window; }
  // Screen rows of the viewer's text area, from its first row.
  std::string TextRow(int row);
  std::string TextAttributes(int row);
  // Where a text stands in the text area (row, column from 0); row -1 when it is not shown.
  POINT InText(const std::string& text);
  int Rows();
  // Makes the viewer's text area `rows` rows high.
  void SetTextRows(int rows);
  // Presses a key and lets the viewer handle it.
  void Press(WPARAM key);
  void PressChar(int character);
  bool Shows(const std::string& text) { return InText(text).y >= 0; }

  HeadlessDriver driver;
  HWND main = 0;
  std::string file = std::string(VIEWER_FIXTURES) + "/viewer";
  static std::vector<Box> boxes;
  static int RecordBox(HWND, const char* text, const char* caption, UINT style);
};

// `count` cells of a row (rows are UTF-8) from cell `from`.
std::string Cells(const std::string& row, int from, int count);

// A fixture that runs the real kit headless over the sample resources, with a recording main window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/sample_resources.h"
#include "toolkit/core/kit.h"
#include "toolkit/testing/headless.h"

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool f1Down;
};

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A main window of class "SampleMain" with the sample menu and a recording window procedure.
  HWND MakeMain();
  // Messages the main window or a recording dialog procedure saw, of one kind.
  std::vector<Seen> SeenOf(UINT message) const;

  HeadlessDriver driver;
  static std::vector<Seen> seen;
  static LRESULT MainProc(HWND, UINT, WPARAM, LPARAM);
};

// Where a dialog item sits on the screen (its first cell).
POINT ItemCell(HWND dialog, int id);
// `count` cells of a screen row (rows are UTF-8) from cell `from`.
std::string Cells(const std::string& row, int from, int count);

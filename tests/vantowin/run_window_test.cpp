// The desktop Run: the tool's output and how it ended, in a window of its own for each run; a
// tool that cannot be started gets the message box and no window.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/win_run_window.h"
#include "toolkit/core/kit.h"
#include "toolkit/pixel/pixel_surface.h"
#include "toolkit/testing/headless.h"

namespace {

// Global because the message box sink is a plain function, which cannot carry a pointer to the
// fixture. SetUp empties it for each test.
std::vector<std::string> boxes;

// Answers OK at once, so no box waits for a key.
int RecordBox(HWND, const char* text, const char*, UINT) {
  boxes.push_back(text != nullptr ? text : "");
  return IDOK;
}

class RunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!surface.Load()) GTEST_SKIP() << "no font";
    driver = std::make_unique<HeadlessDriver>(&surface, PixelKitBuild);
    boxes.clear();
    previous = SetMessageBoxSink(RecordBox);
    owner = CreateWindow("Static", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 600, 400, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    // The former sink goes back first, so later tests do not record into boxes.
    SetMessageBoxSink(previous);
    driver.reset();
  }
  static settings::RunCommand Shell(const char* script) {
    settings::RunCommand c;
    c.argv[0] = "sh";
    c.argv[1] = "-c";
    c.argv[2] = script;
    std::snprintf(c.text, sizeof c.text, "sh -c %s", script);
    return c;
  }
  // The lines of the newest run window, which has the focus in its list.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    HWND list = GetFocus();
    // If no run window had opened, the focus would not be in a child of another window than owner.
    EXPECT_NE(GetParent(list), owner);
    char title[128] = {};
    GetWindowText(GetParent(list), title, sizeof title);
    // Only the start is compared, since the script that follows differs from case to case.
    EXPECT_EQ(std::string(title).rfind("Run: sh -c ", 0), 0u) << title;
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      lines.push_back(text);
    }
    return lines;
  }

  pixel::PixelSurface surface{1024, 768};
  std::unique_ptr<HeadlessDriver> driver;
  MessageBoxSink previous = nullptr;
  HWND owner = 0;
};

TEST_F(RunWindowTest, EachRunShowsItsOutputAndHowItEnded) {
  // The cases also fix how raw output becomes lines. A tab fills up to column 8, a last line
  // without a newline still counts, text after a carriage return replaces " 50%" with "100%", and
  // an escape character is dropped. An empty line separates the output from how the run ended.
  struct Case {
    const char* script;
    std::vector<std::string> lines;
  } cases[] = {
      {"echo one; echo two >&2; printf 'a\\tb\\nno end'; exit 3",
       {"one", "two", "a       b", "no end", "", "sh ended with exit status 3."}},
      {"echo before; kill -SEGV $$", {"before", "", "sh was ended by signal 11 (SIGSEGV)."}},
      {"printf 'done\\a\\n\\a\\a\\n 50%%\\r100%%\\n\\033x\\n'",
       {"done", "100%", "x", "", "sh ended with exit status 0."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const settings::RunCommand command = Shell(c.script);
    // The lines are read straight after this call, the closing one included, so the test relies on
    // the run being over when it returns.
    EXPECT_EQ(shell::LaunchIntoWindow(owner, command, 0), 0);
    EXPECT_EQ(Lines(), c.lines);
  }
  EXPECT_TRUE(boxes.empty());
  // Both come from the last script: "done" rings once, and the line with two bells and no text
  // adds a single beep and no line in the list.
  EXPECT_EQ(driver->Beeps(), 2) << "one beep for each line that rang the bell";
}

TEST_F(RunWindowTest, AProgramThatCannotBeStartedKeepsItsMessageBox) {
  settings::RunCommand command;
  command.argv[0] = "/nonexistent/TALVO";
  std::snprintf(command.text, sizeof command.text, "/nonexistent/TALVO");
  // Gives the focus a known place, so the last check can tell that no new window took it.
  SetFocus(owner);
  EXPECT_EQ(shell::LaunchIntoWindow(owner, command, 0), 2);
  // An ASSERT, because the next line reads boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  // The message names the program without its directory.
  EXPECT_NE(boxes[0].find("Error running TALVO"), std::string::npos) << boxes[0];
  EXPECT_EQ(GetFocus(), owner) << "no run window";
}

}  // namespace

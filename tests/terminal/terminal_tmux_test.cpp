// Runs the terminal demo in a detached tmux session and checks what a user would see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Each object has its own tmux server, on a socket named after the process id, so the test never
// touches sessions the user has open. The destructor kills that server, and the demo with it, even
// when a failed ASSERT leaves the test early. Both tests use the same socket name, which works
// because one object is gone before the next is made.
class Tmux {
 public:
  Tmux() : socket_("vanto-terminal-test-" + std::to_string(getpid())) {}
  ~Tmux() { Run("kill-server"); }

  static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // The arguments are pasted into a shell command as they are, so callers do their own quoting.
  // Error text comes back mixed with normal output, and the result is empty if the shell cannot be
  // started. The empty configuration file keeps the user's tmux settings from changing what the
  // test sees.
  std::string Run(const std::string& args) const {
    const std::string command = "tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[4096];
      std::size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }
  std::string Screen() const { return Run("capture-pane -p -t demo"); }
  // Single quotes keep the shell from taking "#{...}" as a comment. Trailing newlines go, so a
  // flag can be compared directly with "0" or "1".
  std::string Format(const char* format) const {
    std::string v = Run(std::string("display-message -p -t demo '") + format + "'");
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }
  // Waits until the pane shows the text; false after a few seconds.
  bool WaitFor(const std::string& text) const {
    // One hundred looks with a pause of 50 ms make at least five seconds before a missing text
    // counts as a failure.
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Keys(const std::string& keys) const { Run("send-keys -t demo " + keys); }

 private:
  std::string socket_;
};

TEST(TerminalDemoInTmux, KeysMouseResizeProgramAndRestore) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  Tmux tmux;
  // The final sleep keeps the pane alive after the demo has ended, so the screen and flags it left
  // behind can still be read.
  const std::string command = std::string("echo before-demo; LC_ALL=C.UTF-8 ") + TERMINAL_DEMO +
                              "; echo after-demo $?; sleep 60";
  tmux.Run("new-session -d -s demo -x 100 -y 30 \"" + command + "\"");
  ASSERT_TRUE(tmux.WaitFor("VANTO terminal demo")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("Size 100x30")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("\u250C")) << tmux.Screen();  // the box is drawn with box-drawing characters
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  EXPECT_EQ(tmux.Format("#{mouse_sgr_flag}"), "1");

  // The keys are send-keys arguments: plain key names, "-l" for literal text and "-H" for raw
  // bytes. SGR mouse reports count cells from 1 while the demo counts from 0, so column 5, row 6
  // shows as 4,5.
  const struct {
    const char* keys;
    const char* shown;
  } steps[] = {
      {"F1", "Key F1"},
      {"Up", "Key Up"},
      {"Home", "Key Home"},
      {"End", "Key End"},
      {"PageDown", "Key PageDown"},
      {"M-f", "Key Alt+F"},
      {"BTab", "Key Shift+Tab"},
      {"-l \u00e9", "Char \u00e9 U+00E9"},
      {"C-b", "Char Ctrl+B"},
      {"Escape", "Key Escape"},
      {"-H 1b 5b 3c 30 3b 35 3b 36 4d", "Mouse press left 4,5"},  // SGR report at column 5, row 6
  };
  // Waiting for each answer before sending the next key keeps the lone Escape apart from the mouse
  // report after it, which begins with an escape byte too.
  for (const auto& s : steps) {
    tmux.Keys(s.keys);
    EXPECT_TRUE(tmux.WaitFor(s.shown)) << s.keys << "\n" << tmux.Screen();
  }

  tmux.Run("resize-window -t demo -x 120 -y 40");
  EXPECT_TRUE(tmux.WaitFor("Size 120x40")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("Resize 120x40")) << tmux.Screen();
  // 60x20 is below the demo's minimum in both directions, so the notice must replace the normal
  // screen, title included.
  tmux.Run("resize-window -t demo -x 60 -y 20");
  EXPECT_TRUE(tmux.WaitFor("at least 80x25")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("VANTO terminal demo"), std::string::npos);
  tmux.Run("resize-window -t demo -x 100 -y 30");
  EXPECT_TRUE(tmux.WaitFor("Size 100x30")) << tmux.Screen();

  // While the started program waits for Enter, the terminal must be back on its normal screen;
  // afterwards the demo draws itself again.
  tmux.Keys("r");
  EXPECT_TRUE(tmux.WaitFor("Press Enter to return")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("the program ran")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitFor("Program ended: 0")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("VANTO terminal demo")) << tmux.Screen();

  tmux.Keys("q");
  ASSERT_TRUE(tmux.WaitFor("after-demo 0")) << tmux.Screen();
  // One capture serves the three text checks, so they all judge the same screen.
  const std::string after = tmux.Screen();
  EXPECT_EQ(after.find("before-demo"), std::string::npos) << "the program's run starts on a cleared terminal\n" << after;
  EXPECT_NE(after.find("terminal_demo ended"), std::string::npos) << after;
  EXPECT_EQ(after.find("VANTO terminal demo"), std::string::npos) << after;
  // Quitting must leave the alternate screen, switch mouse reports off and show the cursor again.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
}

// Without KIT_TERMINAL_DEMO the test still exists but reports itself as skipped.
TEST(KitInTmux, DialogMenuAndRestore) {
#ifndef KIT_TERMINAL_DEMO
  GTEST_SKIP() << "built without the kit's text surface";
#else
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  Tmux tmux;
  const std::string command = std::string("echo before-kit; LC_ALL=C.UTF-8 ") + KIT_TERMINAL_DEMO +
                              "; echo after-kit $?; sleep 60";
  tmux.Run("new-session -d -s demo -x 80 -y 25 \"" + command + "\"");
  ASSERT_TRUE(tmux.WaitFor("File  Parsing  Help")) << tmux.Screen();
  tmux.Keys("d");
  ASSERT_TRUE(tmux.WaitFor("Reports")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("[X] Caller/called lists")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("[ ] Call trees")) << tmux.Screen();
  tmux.Keys("Tab");
  tmux.Keys("Space");
  EXPECT_TRUE(tmux.WaitFor("[X] Call trees")) << tmux.Screen();
  // Sends a press and a release for the same cell in one call, since a check box needs both to
  // change.
  tmux.Keys("-H 1b 5b 3c 30 3b 32 32 3b 31 32 4d 1b 5b 3c 30 3b 32 32 3b 31 32 6d");  // click "[X] Cross..."
  EXPECT_TRUE(tmux.WaitFor("[ ] Cross-references")) << tmux.Screen();
  tmux.Keys("Enter");
  // WaitFor can only wait for text to appear, so this loop waits up to about two seconds for the
  // dialog to go. It must come before the File menu opens, because the entry "Reports..." contains
  // the same word.
  for (int i = 0; i < 100 && tmux.Screen().find("Reports") != std::string::npos; ++i) usleep(20000);
  EXPECT_EQ(tmux.Screen().find("Reports"), std::string::npos) << tmux.Screen();
  tmux.Keys("M-f");
  EXPECT_TRUE(tmux.WaitFor("Reports...")) << tmux.Screen();
  tmux.Keys("Down");  // past the separator to Exit
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("after-kit 0")) << tmux.Screen();
  // Leaving the alternate screen brings back what the shell had printed before the kit started,
  // unlike the terminal demo above, which starts its run on a cleared terminal.
  EXPECT_NE(tmux.Screen().find("before-kit"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "0");
#endif
}

}  // namespace

// VANTOdos in a real terminal (tmux on its own socket): menu by Alt and hot key, a setting
// changed, Save As under a new name, Run with the TALVO stand-in, the return, Exit; and Run of
// the real analyser on a folder of C files.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

const char* const kMainTitle = "VANTOdos  ( DOS based HELP for TALVO )";

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    char scratch[] = "/tmp/vanto_tmux_XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    directory_ = scratch;
    socket_ = "vanto_shell_" + std::to_string(getpid());
    Prepare();
    ASSERT_EQ(Tmux("new-session -d -s main -x 80 -y 25 " + Quote(Command() + "; sleep 60")), 0);
  }
  // Starts VANTOdos in the scratch folder and says how it ended.
  std::string Command() const {
    const std::string bin = std::string(VANTO_BINARY_DIR) + "/bin";
    // Started directly, as a user would: the program finds the analyser beside itself, unless
    // ToolFolder() puts the test double first on PATH.
    return "cd " + Quote(directory_) + " && env TERM=xterm-256color PATH=" +
           Quote(ToolFolder() + (std::getenv("PATH") ? std::getenv("PATH") : "")) +
           " TALVO_STANDIN_LOG=" + Quote(directory_ + "/argv.log") + " " + Quote(bin + "/VANTOdos") +
           Arguments() + "; echo VANTOdos-exit=$?";
  }
  // The folder (with its ":") put first on PATH: the analyser's test double.
  virtual std::string ToolFolder() const { return std::string(VANTO_BINARY_DIR) + "/tests/tool_double:"; }
  // Files the session starts with, and VANTOdos's arguments (each with a blank before it).
  virtual void Prepare() {}
  virtual std::string Arguments() const { return ""; }
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(directory_ + "/" + name, std::ios::binary) << text;
  }

  void TearDown() override {
    if (socket_.empty()) return;
    Tmux("kill-server");
    std::system(("rm -rf " + Quote(directory_)).c_str());
  }

  int Tmux(const std::string& arguments) {
    return std::system(("tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
  }
  std::string Screen() { return Output("tmux -L " + socket_ + " capture-pane -p -t main"); }
  void Keys(const std::string& keys) { Tmux("send-keys -t main " + keys); }
  // Waits (bounded) until the screen shows the text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 500; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "never shown: " << text << "\n" << Screen();
    return false;
  }
  // Waits (bounded) until the screen no longer shows the text.
  bool GoneFromScreen(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Opens a menu by its Alt key, waits for the item, chooses it by its hot key and waits for what
  // it shows.
  bool Choose(const char* menu, const char* item, const char* hotKey, const char* shown) {
    Keys(menu);
    if (!WaitFor(item)) return false;
    Keys(hotKey);
    return WaitFor(shown);
  }
  // Exit from the File menu, confirmed: the program ends with status 0.
  void ExitProgram() {
    ASSERT_TRUE(Choose("M-f", "Exit", "x", "Are you sure you wish to exit this application?"));
    Keys("Enter");
    ASSERT_TRUE(WaitFor("VANTOdos-exit=0"));
  }
  std::string File(const std::string& name) {
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string directory_;
  std::string socket_;
};

TEST_F(TerminalSession, ChangeSaveRunAndExit) {
  ASSERT_TRUE(WaitFor(kMainTitle));

  ASSERT_TRUE(Choose("M-m", "Beeps...", "b", "Completion Beeps"));
  Keys("End BSpace BSpace 5 Enter");
  ASSERT_TRUE(WaitFor("Parsing"));

  ASSERT_TRUE(Choose("M-f", "Save as...", "a", "Save As"));
  Keys("mine.dat Enter");
  for (int i = 0; i < 200 && File("mine.dat").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_NE(File("mine.dat").find("-~b5 \r\n"), std::string::npos) << File("mine.dat");

  ASSERT_TRUE(Choose("M-f", "Run...", "r", "Run TALVO program"));
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Press Enter to return"));
  EXPECT_NE(Screen().find("TALVO stand-in"), std::string::npos);
  EXPECT_NE(File("argv.log").find("@" + directory_ + "/$VANTO1$.tmp"), std::string::npos) << File("argv.log");
  Keys("Enter");
  ASSERT_TRUE(WaitFor(kMainTitle));
  EXPECT_EQ(access((directory_ + "/$VANTO1$.tmp").c_str(), F_OK), -1) << "a successful run removes its files";

  ExitProgram();
}

// Ctrl+C at the prompt goes back like Enter; the next run starts on a cleared terminal.
TEST_F(TerminalSession, InterruptAtThePromptReturnsAndEachRunStartsOnAClearScreen) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Choose("M-f", "Run...", "r", "Run TALVO program"));
    Keys("Enter");
    ASSERT_TRUE(WaitFor("Press Enter to return"));
    const std::string shown = Screen();
    EXPECT_EQ(shown.find("TALVO stand-in"), shown.rfind("TALVO stand-in")) << "an earlier run still shows:\n" << shown;
    Keys("C-c");
    ASSERT_TRUE(WaitFor(kMainTitle));
  }
  ExitProgram();
}

// Ctrl+Z stops VANTOdos under a shell with job control and gives the terminal back; fg redraws.
TEST_F(TerminalSession, CtrlZSuspendsAndFgRedraws) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ExitProgram();
  Tmux("respawn-pane -k -t main " + Quote("env PS1='ready$ ' bash --norc --noprofile -i"));
  ASSERT_TRUE(WaitFor("ready$"));
  Keys(Quote(Command()) + " Enter");
  ASSERT_TRUE(WaitFor(kMainTitle));
  Keys("C-z");
  ASSERT_TRUE(WaitFor("Stopped"));
  EXPECT_EQ(Screen().find(kMainTitle), std::string::npos) << Screen();
  Keys("fg Enter");
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(WaitFor("File  Parsing  Messages"));
  ASSERT_TRUE(Choose("M-f", "Exit", "x", "Are you sure you wish to exit this application?"));
  Keys("Enter");
  Keys(Quote("echo done-$((6*7))") + " Enter");  // the shell has the terminal again
  EXPECT_TRUE(WaitFor("done-42"));
}

TEST_F(TerminalSession, F1InADialogShowsItsTopicAndEscapeGoesBack) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(Choose("M-m", "Beeps...", "b", "Completion Beeps"));

  Keys("F1");
  ASSERT_TRUE(WaitFor("upon completion or error"));
  EXPECT_NE(Screen().find("ESC=CANCEL"), std::string::npos) << Screen();
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("ESC=CANCEL")) << "the viewer stays: " << Screen();
  EXPECT_NE(Screen().find("Completion Beeps"), std::string::npos) << "the dialog is gone: " << Screen();

  // The dialog has the keyboard again: Escape now cancels it.
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("Completion Beeps")) << "the dialog did not take Escape: " << Screen();
  ExitProgram();
}

// F1 on a menu title shows that menu's topic; the command chosen next runs as chosen.
TEST_F(TerminalSession, F1OnATitleShowsItsTopicAndTheNextCommandRuns) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  Keys("F10 Right Right Right Right Right");
  Keys("F1");
  ASSERT_TRUE(WaitFor("Reports menu"));
  // One Escape closes the viewer: the menu did not stay open behind it.
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("Reports menu")) << Screen();
  ASSERT_TRUE(Choose("M-r", "Metrics...", "m", "Quality/Documentation Metrics"));
  EXPECT_EQ(Screen().find("ESC=CANCEL"), std::string::npos) << "help instead of the dialog:\n" << Screen();
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("Quality/Documentation Metrics")) << Screen();
  ExitProgram();
}

// F1 on a menu item shows the item's own topic, found by its context number.
TEST_F(TerminalSession, F1OnAMenuItemShowsItsOwnTopic) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  Keys("M-r");
  ASSERT_TRUE(WaitFor("Metrics..."));
  Keys("Down Down Down F1");
  ASSERT_TRUE(WaitFor("ESC=CANCEL"));
  EXPECT_NE(Screen().find("Reports, Metrics..."), std::string::npos) << Screen();
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("ESC=CANCEL")) << Screen();
  // Help for help is our own file's topic, without an error box.
  ASSERT_TRUE(Choose("M-h", "Help for help", "h", "The help viewer shows one topic at a time"));
  EXPECT_EQ(Screen().find("Error"), std::string::npos) << Screen();
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("The help viewer shows one topic at a time")) << Screen();
  ExitProgram();
}

// The mouse wheel scrolls the help viewer's text.
TEST_F(TerminalSession, TheWheelScrollsTheHelpText) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(Choose("M-h", "Help index", "i", "set up and run TALVO"));  // the start of the help
  const std::string before = Screen();
  std::istringstream rows(before);
  std::string top;
  for (int i = 0; i < 3; ++i) std::getline(rows, top);  // the viewer's first text row
  for (int i = 0; i < 2; ++i) Tmux("send-keys -t main -l " + Quote("\x1b[<65;30;10M"));
  EXPECT_TRUE(GoneFromScreen(top.substr(1, 60))) << "the text did not move:\n" << Screen();
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("ESC=CANCEL")) << Screen();
  ExitProgram();
}

TEST_F(TerminalSession, KeysAreIgnoredWhileTheTerminalIsTooSmall) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(Choose("M-m", "Beeps...", "b", "Completion Beeps"));
  Tmux("resize-window -t main -x 70 -y 20");
  ASSERT_TRUE(WaitFor("Please make the terminal at least 80x25"));
  Keys("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Tmux("resize-window -t main -x 80 -y 25");
  ASSERT_TRUE(WaitFor("Completion Beeps")) << "the unseen Escape cancelled the dialog";
  Keys("Escape");
  EXPECT_TRUE(GoneFromScreen("Completion Beeps")) << Screen();
  ExitProgram();
}

TEST_F(TerminalSession, AResizeWhileTheToolRunsIsTakenOnTheReturn) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(Choose("M-f", "Run...", "r", "Run TALVO program"));
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Press Enter to return"));
  Tmux("resize-window -t main -x 100 -y 30");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Keys("Enter");
  ASSERT_TRUE(WaitFor("File  Parsing  Messages"));
  // The whole frame is on the taller screen: nothing scrolled off at the top.
  std::istringstream rows(Screen());
  std::string first, second;
  std::getline(rows, first);
  std::getline(rows, second);
  EXPECT_NE(first.find(kMainTitle), std::string::npos) << Screen();
  EXPECT_NE(second.find("File  Parsing  Messages"), std::string::npos) << Screen();
  ExitProgram();
}

// Run with the real analyser: a control file naming the C files of the folder, loaded at start.
class TerminalAnalyserRun : public TerminalSession {
 protected:
  std::string ToolFolder() const override { return ""; }
  void Prepare() override {
    WriteFile("main.c", "int helper(int n);\nint main(void) { return helper(1); }\n");
    WriteFile("helper.c", "int helper(int n) { return n + 1; }\n");
    WriteFile("calls.dat", "-C15 \r\n-~b0 \r\n*.c \r\n");
  }
  std::string Arguments() const override { return " calls.dat"; }
};

TEST_F(TerminalAnalyserRun, RunShowsTheAnalysersSummaryAndLeavesTheReports) {
  ASSERT_TRUE(WaitFor(kMainTitle));
  ASSERT_TRUE(Choose("M-f", "Run...", "r", "Run TALVO program"));
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Press Enter to return"));
  const std::string screen = Screen();
  EXPECT_NE(screen.find("TALVO: helper.c: 1 line, 1 function"), std::string::npos) << screen;
  EXPECT_NE(screen.find("TALVO: 2 source files, 2 functions defined, 1 call; 0 warnings."), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("TALVO.fxr  Function cross-reference, 1 page"), std::string::npos) << screen;
  EXPECT_NE(File("TALVO.fsl").find("helper    defined   helper.c:1"), std::string::npos) << File("TALVO.fsl");
  Keys("Enter");
  ASSERT_TRUE(WaitFor(kMainTitle));
  ExitProgram();
}

}  // namespace

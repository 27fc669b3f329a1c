// vantorc --dump of the two resource scripts, compared with dialogs written out by hand (the dump
// prints numbers, so the expected lines do too).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the vantorc tool with --dump on each of the two resource scripts and compares chosen
// dialogs with text written out here. DumpScript runs the command through a pipe and gathers its
// output and exit status. DialogBlock then cuts one dialog out of that output, and the tests
// compare the cut with a literal. Each test asserts the status before it looks at the text, so a
// failed run is reported as such and not as a string of missing dialogs.
struct Dump {
  // Stays -1 until the tool has ended normally, so a pipe that never opened cannot pass for exit
  // code 0.
  int status = -1;
  std::string text;
};

Dump DumpScript(const char* file) {
  std::string command = std::string(VANTORC_PATH) + " --dump " + VANTO_SOURCE_DIR +
                        "/dialogs/resources/" + file;
  Dump dump;
  // The pipe carries standard output alone; what the tool writes to standard error goes to the
  // test's own and never gets into the compared text.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return dump;
  char buf[4096];
  // Reads to the end before pclose, since a child with more to write would otherwise be cut off.
  // The append takes the count from fread, so a short last block adds no stale bytes of the
  // buffer.
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) dump.text.append(buf, n);
  // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256. A tool
  // ended by a signal, or a pclose that fails, is reported as -1.
  int status = pclose(pipe);
  dump.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return dump;
}

// The lines of one dialog, from its DIALOG line to its END.
std::string DialogBlock(const std::string& dump, const std::string& name) {
  // The blank and quote after the name make the match exact: "CPP" does not find CPPTREE, nor
  // "DEFINE" DEFINES.
  std::size_t start = dump.find("DIALOG " + name + " \"");
  if (start == std::string::npos) return "";
  // END counts only as a whole line, so the word inside a caption or control text does not end the
  // block early.
  std::size_t end = dump.find("\nEND\n", start);
  // The 5 is the length of "\nEND\n", which keeps the END line and its newline. With start at 40
  // and the match at 100 the cut is 65 characters. A dialog without an END gives the empty string,
  // the same as one that is not found.
  return end == std::string::npos ? "" : dump.substr(start, end + 5 - start);
}

TEST(ResourceDump, WindowsDialogs) {
  Dump dump = DumpScript("VANTOwin.rc");
  ASSERT_EQ(dump.status, 0);
  // The four numbers after a quoted text are x, y, width and height: OK starts at 8 and is 40
  // wide, so it ends at 48, 16 short of Cancel. Lines follow template order, not control numbers,
  // which is why 103 stands before 101.
  EXPECT_EQ(DialogBlock(dump.text, "CPP"),
            "DIALOG CPP \"C++\" 44 16 176 100\n"
            "  103 radio \"Disable C++ parsing (standard C)\" 4 16 170 10 group\n"
            "  101 radio \"Enable C++ parsing and keywords\" 4 32 170 10 tabstop\n"
            "  1 defbutton \"OK\" 8 64 40 14 tabstop group\n"
            "  2 button \"Cancel\" 64 64 40 14 tabstop\n"
            "  104 button \"Help\" 120 64 40 14 tabstop\n"
            "END\n");
  // This dialog brings in the disabled mark, on buttons 103 and 109.
  EXPECT_EQ(DialogBlock(dump.text, "RUN"),
            "DIALOG RUN \"Run TALVO program\" 40 16 184 160\n"
            "  101 radio \"Memory based TALVO\" 8 8 140 10 tabstop group\n"
            "  102 radio \"Disk based REDEDavu\" 8 24 144 10\n"
            "  103 radio \"Windows based TALVOwin\" 8 40 140 10 disabled\n"
            "  109 radio \"OS/2 based ZIZIRor2\" 8 56 144 10 disabled\n"
            "  1 defbutton \"OK\" 8 128 40 14 tabstop group\n"
            "  2 button \"Cancel\" 60 128 40 14 tabstop\n"
            "  105 button \"Help\" 112 128 40 14 tabstop\n"
            "  110 group \"NOTE : \" 4 72 176 40 group\n"
            "  106 static \"This will begin execution of the selected\" 12 88 164 8\n"
            "  108 static \"program ( using the current parameters ).\" 12 96 164 8\n"
            "END\n");
  // The word group occurs in two roles here: as a control kind in front of the text and as a mark
  // at the end of the line. Blanks inside the quotes count too: 114 ends in one and 113 does not.
  EXPECT_EQ(DialogBlock(dump.text, "REPORTS"),
            "DIALOG REPORTS \"Report Layout\" 40 16 288 192\n"
            "  108 static \"function1  FileName1.c\" 4 8 80 8\n"
            "  110 static \"TYPE1:  identifier1  xx :  yy zz\" 96 8 120 8\n"
            "  109 static \"TYPE2:  identifier1  xx :  yy zz\" 96 16 120 8\n"
            "  115 group \"CALL and REF and CMT : \" 4 24 220 104 group\n"
            "  101 radio \"No (null) functions\" 8 40 84 10 tabstop\n"
            "  102 radio \"Display (null) function data\" 96 40 108 10\n"
            "  122 check \"Suppress file names :\" 8 56 104 10 tabstop group\n"
            "  106 static \"function1\" 20 64 36 8\n"
            "  114 static \"TYPE1:  identifier1  xx :  yy zz \" 56 64 104 8\n"
            "  113 static \"TYPE2:  identifier1  xx :  yy zz\" 56 72 104 8\n"
            "  118 check \"Suppress extra indentation :\" 8 88 136 10 tabstop group\n"
            "  105 static \"FUNCT:  function1\" 20 96 104 8\n"
            "  111 static \"TYPE1:  identifier1  xx :  yy zz\" 20 104 104 8\n"
            "  112 static \"TYPE2:  identifier1  xx :  yy zz\" 20 112 104 8\n"
            "  121 group \"REF and CMT : \" 4 128 220 48 group\n"
            "  119 check \"Suppress #define constants\" 8 144 120 8 tabstop\n"
            "  120 check \"Suppress Local/parameters\" 8 160 120 10 tabstop\n"
            "  104 check \"Split struct.tag\" 132 160 88 10 tabstop\n"
            "  117 check \"Display typedefs\" 132 144 88 10 tabstop\n"
            "  1 defbutton \"OK\" 232 40 40 14 tabstop group\n"
            "  2 button \"Cancel\" 232 88 40 14 tabstop\n"
            "  107 button \"Help\" 232 136 40 14 tabstop\n"
            "END\n");
}

TEST(ResourceDump, DosDialogs) {
  Dump dump = DumpScript("VANTOdos.rc");
  ASSERT_EQ(dump.status, 0);
  // Controls 103 and 106 sit in row 9, above the buttons in row 12, yet come last, because the
  // dump keeps the template's order and not the screen's.
  EXPECT_EQ(DialogBlock(dump.text, "DEFINES"),
            "DIALOG DEFINES \"Preprocessor Defines\" 10 2 46 18\n"
            "  101 static \"#define \" 1 1 6 1 group\n"
            "  102 edit \"\" 10 1 31 1 tabstop\n"
            "  104 static \"#define \" 1 3 6 1 group\n"
            "  105 edit \"\" 10 3 31 1 tabstop\n"
            "  107 static \"#define \" 1 5 6 1 group\n"
            "  108 edit \"\" 10 5 31 1 tabstop\n"
            "  110 static \"#define \" 1 7 6 1 group\n"
            "  111 edit \"\" 10 7 31 1 tabstop\n"
            "  1 defbutton \"OK\" 3 12 12 3 tabstop\n"
            "  2 button \"Cancel\" 16 12 12 3 tabstop\n"
            "  115 button \"Help\" 29 12 12 3 tabstop\n"
            "  103 static \"#define \" 1 9 6 1 group\n"
            "  106 edit \"\" 10 9 31 1 tabstop\n"
            "END\n");
  // The backslash in "C:\" is printed once, without an escape. The edit text is 5 characters and
  // 12 blanks, 17 in all, in a field 19 wide.
  EXPECT_EQ(DialogBlock(dump.text, "FILEOPEN"),
            "DIALOG FILEOPEN \"Open\" 18 5 44 19\n"
            "  100 static \"Directory is:  \" 2 1 12 1\n"
            "  102 list \"\" 23 6 18 6 tabstop\n"
            "  103 list \"\" 2 6 18 6 tabstop\n"
            "  104 static \"Files\" 22 5 7 1\n"
            "  105 static \"Directories\" 4 5 13 1\n"
            "  1 defbutton \"~Open\" 2 13 11 3 tabstop\n"
            "  2 button \"~Cancel\" 14 13 12 3 tabstop\n"
            "  108 button \"~Help\" 27 13 11 3 tabstop\n"
            "  109 static \"File Name:  \" 2 2 11 1\n"
            "  111 static \"C:\\\" 15 1 18 1\n"
            "  110 edit \"*.DAT" + std::string(12, ' ') + "\" 14 2 19 1 tabstop\n"
            "END\n");
  EXPECT_EQ(DialogBlock(dump.text, "ABOUT"),
            "DIALOG ABOUT \"About VANTO ( HELP for TALVO )\" 10 2 43 13\n"
            "  101 static \"This program helps a user\" 2 1 36 1\n"
            "  102 static \"setup and run the  TALVO  program.\" 2 3 36 1\n"
            "  103 static \"( Version 5.0 )\" 3 5 35 1\n"
            "  1 defbutton \"OK\" 15 7 12 3 tabstop\n"
            "END\n");
  // The initial text "3 " keeps its trailing blank in the dump.
  EXPECT_EQ(DialogBlock(dump.text, "BEEPS"),
            "DIALOG BEEPS \"Completion Beeps\" 10 2 44 15\n"
            "  101 edit \"3 \" 2 3 4 1 tabstop\n"
            "  102 static \"The number of 'Beeps' upon\" 11 3 29 1 group\n"
            "  1 defbutton \"OK\" 2 9 12 3 tabstop\n"
            "  2 button \"Cancel\" 15 9 12 3 tabstop\n"
            "  105 button \"Help\" 28 9 12 3 tabstop\n"
            "  104 static \"completion or error (0=none)\" 11 5 29 1 group\n"
            "END\n");
}

}  // namespace

// The resource compiler: what it reads, how it evaluates styles, how it reports errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "toolkit/core/styles.h"
#include "tools/vantorc/dump.h"
#include "tools/vantorc/emit_cpp.h"
#include "tools/vantorc/parser.h"

namespace {

using vantorc::Dialog;
using vantorc::ParseResult;
using vantorc::ParseScript;

// Reads a fixture as raw bytes, so line ends reach the parser and the comparisons unchanged. A
// file that cannot be opened gives an empty string, and the mistake then shows only in the
// assertions that use the text.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VANTO_SOURCE_DIR) + "/tests/resources/fixtures/" + name,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The dump is compared as one whole string, so a change to sample.rc or to the dump layout needs a
// matching change in sample.dump. DumpsAndEmits holds the program's --dump output to the same
// file.
TEST(ResourceCompiler, DumpOfEveryStatementKind) {
  ParseResult r = ParseScript(Fixture("sample.rc"));
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  EXPECT_EQ(vantorc::DumpScript(r.script), Fixture("sample.dump"));
}

TEST(ResourceCompiler, DialogHeader) {
  ParseResult r = ParseScript(Fixture("sample.rc"));
  ASSERT_TRUE(r.ok);
  // std::get throws when the entry holds another kind of resource, so this relies on the first two
  // resources of sample.rc being dialogs, in this order.
  const Dialog& d = std::get<Dialog>(r.script.resources[0]);
  EXPECT_EQ(d.caption, "Say \"hi\" \\ there");
  EXPECT_EQ(d.className, "CPDialog");
  EXPECT_EQ(d.fontName, "Helv");
  EXPECT_EQ(d.fontPointSize, 6);
  EXPECT_EQ(d.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
  const Dialog& plain = std::get<Dialog>(r.script.resources[1]);
  EXPECT_EQ(plain.className, "");
  EXPECT_EQ(plain.fontName, "");
}

// Style expressions of a CONTROL statement, which starts from WS_CHILD | WS_VISIBLE.
TEST(ResourceCompiler, StyleExpressions) {
  struct Case {
    const char* expression;
    DWORD style;
  };
  // Terms add their bits to the starting style, and NOT clears the bits of the one term or
  // parenthesis after it, starting bits included. 0x80000000L | 3 gives 0x80000000 + 0x40000000 +
  // 0x10000000 + 3 = 0xD0000003. In the last case NOT takes out WS_CHILD and the WS_TABSTOP just
  // added, which leaves WS_VISIBLE | WS_GROUP.
  const Case cases[] = {
      {"WS_CHILD | WS_VISIBLE | SS_LEFT", WS_CHILD | WS_VISIBLE},
      {"BS_GROUPBOX", WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
      {"WS_TABSTOP | WS_GROUP | WS_DISABLED", WS_CHILD | WS_VISIBLE | 0x08030000},
      {"NOT WS_VISIBLE | WS_TABSTOP", WS_CHILD | WS_TABSTOP},
      {"LBS_STANDARD | NOT WS_BORDER | NOT LBS_SORT", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL},
      {"0x80000000L | 3", 0xD0000003},
      {"65536 | ID_BITS", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x4},
      {"(WS_GROUP | WS_TABSTOP) | NOT (WS_CHILD | WS_TABSTOP)", WS_VISIBLE | WS_GROUP},
  };
  for (const Case& c : cases) {
    // The #define lets one case mix a plain number with a macro: 65536 is 0x10000, the WS_TABSTOP
    // bit, and ID_BITS adds 0x4.
    std::string source = std::string("#define ID_BITS 4\nD DIALOG 0, 0, 1, 1\nBEGIN\n") +
                         "CONTROL \"x\", 1, \"Button\", " + c.expression + ", 0, 0, 1, 1\nEND\n";
    ParseResult r = ParseScript(source);
    ASSERT_TRUE(r.ok) << c.expression << ": " << r.error;
    EXPECT_EQ(std::get<Dialog>(r.script.resources[0]).controls[0].style, c.style) << c.expression;
  }
}

// In a CONTROL statement the style follows the class name and x comes next, so the 0 here is the
// style and -2 is x.
TEST(ResourceCompiler, NegativeCoordinatesAndIds) {
  ParseResult r = ParseScript("D DIALOG -5, 0, 1, 1\nBEGIN\nCONTROL \"\", -1, \"Static\", 0, -2, 3, 4, 5\nEND\n");
  ASSERT_TRUE(r.ok) << r.error;
  const Dialog& d = std::get<Dialog>(r.script.resources[0]);
  EXPECT_EQ(d.x, -5);
  EXPECT_EQ(d.controls[0].id, -1);
  EXPECT_EQ(d.controls[0].x, -2);
}

TEST(ResourceCompiler, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"D DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"a\", 1, \"Button\", WS_TABSTOPP, 0, 0, 1, 1\nEND\n", 3,
       "unknown name WS_TABSTOPP"},
      {"D DIALOG 0, 0, 1, 1\nCAPTION \"open\nBEGIN\nEND\n", 2, "unterminated string"},
      {"D DIALOG 0, 0, 1\nBEGIN\nEND\n", 2, "expected ','"},
      {"D DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"a\", 1, \"Button\", 0, 0, 0, 1, 1\n", 4,
       "missing END of dialog D"},
      {"D DIALOG 0, 0, 1, 1\nBEGIN\n  SLIDER \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
       "unknown control statement SLIDER"},
      {"D DIALOG 0, 0, 1, 1\nBEGIN\nEND\nd DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", 4,
       "dialog d is defined twice (first on line 1)"},
      {"M MENU\nBEGIN\n  MENUITEM \"a\", 1, BOLD\nEND\n", 3, "expected a menu option"},
      {"M MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n  MENUITEM \"b\", 2\nEND\n", 7,
       "missing END of M"},
      {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", 4, "string 1 is defined twice"},
      {"STRINGTABLE\nBEGIN\n  1, \"bad \\q\"\nEND\n", 3, "unknown escape \\q"},
      {"/* never\nclosed\n", 1, "unterminated comment"},
      {"\n#if 1\n", 2, "unsupported directive #if"},
      {"#define A 1\n#define A 2\n", 2, "A is defined twice with different values"},
      {"D DIALOG 0, 0, 40000, 1\nBEGIN\nEND\n", 1, "width 40000 is out of range"},
      {"D DIALOG 0, 0, 1, 1\nBEGIN\n CONTROL \"\", 1, \"S\", 0, 12abc, 0, 1, 1\nEND\n", 3,
       "bad number 12abc"},
      {"D ACCELERATORS\n", 1, "expected DIALOG, MENU or ICON after D"},
      {"D DIALOG 0, 0, 1, 1\nWIDTH 3\nBEGIN\nEND\n", 2, "unknown dialog statement WIDTH"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseScript(c.source);
    EXPECT_FALSE(r.ok) << c.source;
    EXPECT_EQ(r.errorLine, c.line) << c.source;
    // Only a part of the message has to match, so its wording may grow around these texts, while
    // the line must be exact.
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.source << " gave: " << r.error;
  }
}

// A quoted include the reader gives brings in that header's #define lines and nothing else; one
// it does not give is skipped, as is #pragma; a fault in a header's lines names the header.
TEST(ResourceCompiler, IncludedHeadersGiveTheirDefines) {
  // Stands in for the file system: the parser asks for a quoted include by its path, and nullopt
  // means there is no such header. ids.h includes more.h, so headers inside headers go through the
  // same reader.
  const vantorc::IncludeReader reader = [](const std::string& path) -> std::optional<std::string> {
    if (path == "ids.h") return "#pragma once\n// ids\n#define ID_OK 7\nconstexpr int kNot = 3;\n#include \"more.h\"\n";
    if (path == "more.h") return "  #define ID_MORE (ID_OK | 8)\n";
    if (path == "bad.h") return "\n#if ID_OK\n";
    return std::nullopt;
  };
  ParseResult r = ParseScript(
      "#include \"ids.h\"\n#include \"absent.h\"\n#include <cstdint>\nD DIALOG 0, 0, 1, 1\nBEGIN\n"
      "CONTROL \"x\", ID_OK, \"Button\", 0, 0, 0, 1, 1\nCONTROL \"y\", ID_MORE, \"Button\", 0, 0, 0, 1, 1\nEND\n",
      reader);
  ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
  const Dialog& d = std::get<Dialog>(r.script.resources[0]);
  ASSERT_EQ(d.controls.size(), 2u);
  EXPECT_EQ(d.controls[0].id, 7);
  // ID_MORE is worked out from ID_OK, which ids.h defined before it included more.h: 7 | 8 = 15.
  EXPECT_EQ(d.controls[1].id, 15);

  ParseResult skipped = ParseScript("#include \"ids.h\"\nD DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"x\", ID_OK, \"Button\", 0, 0, 0, 1, 1\nEND\n");
  EXPECT_FALSE(skipped.ok) << "without a reader the include is skipped";

  ParseResult bad = ParseScript("\n#include \"bad.h\"\n", reader);
  EXPECT_FALSE(bad.ok);
  // The error line is that of the #include in the script, while the message carries the header's
  // name and its own line, here 2 because bad.h starts with an empty line.
  EXPECT_EQ(bad.errorLine, 2);
  EXPECT_NE(bad.error.find("bad.h:2:"), std::string::npos) << bad.error;
}

TEST(ResourceCompiler, CppLiteralsEscapeWhatTheyMust) {
  struct Case {
    const char* text;
    const char* literal;
  };
  // Bytes outside printable ASCII become octal escapes of three digits, 0xe9 giving \351. An octal
  // escape ends after three digits, so a digit that follows in the text cannot become part of it.
  // The second question mark is escaped to keep the literal from forming a trigraph.
  const Case cases[] = {
      {"plain ~Open", "\"plain ~Open\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\tline\n", "\"tab\\tline\\n\""},
      {"what?\?=", "\"what?\\?=\""},
      {"\x01\x7f\xe9", "\"\\001\\177\\351\""},
  };
  for (const Case& c : cases) EXPECT_EQ(vantorc::CppLiteral(c.text), c.literal);
}

// What one run of the program left behind: its exit status, or -1 if it could not be started or
// did not exit normally, and stdout and stderr in one string.
struct Outcome {
  int status;
  std::string output;
};

// Runs vantorc through the shell and waits for it. The arguments are passed as they stand, so the
// caller must keep blanks and shell signs out of paths.
Outcome RunCompiler(const std::string& arguments) {
  // popen reads only stdout, and error messages are wanted in the output as well.
  std::string command = std::string(VANTORC_PATH) + " " + arguments + " 2>&1";
  Outcome run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[512];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
  // The pipe has been read to its end by now, so the program is not cut off while it still writes.
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ResourceCompilerProgram, ErrorNamesFileAndLineAndWritesNothing) {
  std::filesystem::path dir = std::filesystem::path(VANTO_BINARY_DIR) / "tests" / "vantorc_error_test";
  std::filesystem::create_directories(dir);
  std::filesystem::path bad = dir / "bad.rc";
  std::filesystem::path out = dir / "bad.cpp";
  // A file left by an earlier run would make the check that nothing was written fail.
  std::filesystem::remove(out);
  std::ofstream(bad) << "// a bad script\nD DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | FOO\nBEGIN\nEND\n";
  Outcome run = RunCompiler(bad.string() + " -o " + out.string());
  EXPECT_EQ(run.status, 1);
  // Comparing the whole output also shows that nothing else is printed beside the one message.
  EXPECT_EQ(run.output, bad.string() + ":3: unknown name FOO\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  Outcome dump = RunCompiler("--dump " + bad.string());
  EXPECT_EQ(dump.status, 1);

  Outcome usage = RunCompiler("");
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.output.find("usage"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(ResourceCompilerProgram, DumpsAndEmits) {
  std::string rc = std::string(VANTO_SOURCE_DIR) + "/tests/resources/fixtures/sample.rc";
  Outcome dump = RunCompiler("--dump " + rc);
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.output, Fixture("sample.dump"));

  std::filesystem::path out = std::filesystem::path(VANTO_BINARY_DIR) / "tests" / "vantorc_emit_test.cpp";
  Outcome emit = RunCompiler(rc + " -o " + out.string());
  EXPECT_EQ(emit.status, 0) << emit.output;
  std::ifstream in(out);
  std::ostringstream s;
  s << in.rdbuf();
  // Without --name the symbol follows the script's name, sample, and not that of the output file.
  EXPECT_NE(s.str().find("extern const ResourceSet sampleResources;"), std::string::npos);
  std::filesystem::remove(out);

  // A name starting with a digit cannot begin a C++ identifier, so the program has to refuse it.
  Outcome badName = RunCompiler(rc + " -o " + out.string() + " --name 9lives");
  EXPECT_EQ(badName.status, 1);
}

}  // namespace

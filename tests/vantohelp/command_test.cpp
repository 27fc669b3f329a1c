/*
 * Runs the built vantohelp program through the shell and checks its exit status, its output and
 * its error text. Each test has a temporary directory of its own, writes small sources there,
 * compiles them to a help file and then shows topics from that file. Showing needs the compiled
 * file, so a failed compile mostly ends the test at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/helpview/fixture_builder.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs vantohelp with arguments (already quoted for the shell's word splitting: none needed here).
Outcome Vantohelp(const fixture::TempDir& dir, const std::string& args) {
  // popen gives back one stream only, so the errors go by way of a file. Each run starts that file
  // afresh and so reads just its own errors.
  std::string errFile = dir.Path() + "/stderr.txt";
  std::string command = std::string(VANTO_BINARY_DIR) + "/bin/vantohelp " + args + " 2>" + errFile;
  Outcome r{};
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  // pclose waits for the program to end, so the error file is complete when it is opened below.
  int status = pclose(p);
  // A program that was ended by a signal has no exit status and gets -1, which matches none of the
  // expected values.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  FILE* e = fopen(errFile.c_str(), "r");
  while (e != nullptr && (n = fread(buffer, 1, sizeof buffer, e)) > 0) r.err.append(buffer, n);
  if (e != nullptr) fclose(e);
  return r;
}

// The first topic has two names, so "second" is the third name in the file, and #1 points back to
// the topic it stands in.
const char* kSource =
    ".topic first one\n"
    "Plain {3:blue} text\n"
    "\n"
    ".control not shown\n"
    "Go [[there|second]] or [[#1]]\n"
    ".topic second\n"
    "Second topic\n";

TEST(Command, CompileAndShow) {
  fixture::TempDir dir;
  dir.Write("s.src", std::string(kSource));
  for (const char* form : {"", "--no-huffman", "--marked"}) {
    SCOPED_TRACE(form);
    std::string out = dir.Path() + "/s.hlp";
    Outcome c = Vantohelp(dir, std::string("compile ") + form + " " + dir.Path() + "/s.src -o " + out);
    ASSERT_EQ(c.status, 0) << c.err;
    // Marked text files keep only the first name of a topic.
    Outcome s = Vantohelp(dir, "show " + out + (std::string(form) == "--marked" ? " FIRST" : " ONE"));
    EXPECT_EQ(s.status, 0);
    // The span and link marks are gone, the empty line comes out as one blank and the control line
    // is left out.
    EXPECT_EQ(s.out, "Plain blue text\n \nGo there or #1\n");
  }
  std::string out = dir.Path() + "/s.hlp";
  // The last pass of the loop left the marked form in this file, so the default form is compiled
  // again.
  ASSERT_EQ(Vantohelp(dir, "compile " + dir.Path() + "/s.src -o " + out).status, 0);
  Outcome d = Vantohelp(dir, "show --detail " + out + " first");
  EXPECT_EQ(d.status, 0);
  // Runs are attribute:length. "Plain " is six characters of 0 and "blue" four of 3; the rest of
  // the line is not listed. Link columns count from 1 and include both ends: "there" follows "Go "
  // and so covers 4 to 8.
  EXPECT_EQ(d.out,
            "Plain blue text\n"
            "  attrs: 0:6 3:4\n"
            " \n"
            "Go there or #1\n"
            "  attrs: 0:3 2:5 0:4 2:2\n"
            "  xref: 4-8 second\n"
            "  xref: 13-14 #1\n");
  Outcome other = Vantohelp(dir, "show " + out + " " + out + "!second");
  EXPECT_EQ(other.out, "Second topic\n");
}

TEST(Command, ShowAddsTheSuffixToANameWithoutADot) {
  fixture::TempDir dir;
  dir.Write("s.src", std::string(kSource));
  // Puts a file in v1.d so that the directory is there for the compiled output. The source
  // compiled below is the other s.src.
  dir.Write("v1.d/s.src", std::string(kSource));
  std::string base = dir.Path() + "/v1.d/s";
  ASSERT_EQ(Vantohelp(dir, "compile " + dir.Path() + "/s.src -o " + base + ".hlp").status, 0);
  Outcome bare = Vantohelp(dir, "show " + base + " second");
  EXPECT_EQ(bare.status, 0) << bare.err << " (a dot in a directory name does not count)";
  EXPECT_EQ(bare.out, "Second topic\n");
  Outcome dotted = Vantohelp(dir, "show " + base + ".x second");
  EXPECT_EQ(dotted.status, 1) << "a name with a dot is opened as written";
  EXPECT_EQ(dotted.err, "Cannot open the help file\n");
}

TEST(Command, Failures) {
  fixture::TempDir dir;
  dir.Write("s.src", std::string(kSource));
  dir.Write("bad.src", std::string(".topic a\nok\n[[x|missing]]\n"));
  dir.Write("junk.hlp", fixture::Bytes{0x80, 0x41, 0x00});
  std::string out = dir.Path() + "/s.hlp";
  ASSERT_EQ(Vantohelp(dir, "compile " + dir.Path() + "/s.src -o " + out).status, 0);

  Outcome bad = Vantohelp(dir, "compile " + dir.Path() + "/bad.src -o " + dir.Path() + "/bad.hlp");
  // Compile failures are only required to be non-zero, while those of show are checked for exactly
  // 1.
  EXPECT_NE(bad.status, 0);
  EXPECT_EQ(bad.err, dir.Path() + "/bad.src:3: unknown topic \"missing\"\n");
  Outcome missing = Vantohelp(dir, "show " + out + " nothing");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "The topic was not found\n");
  EXPECT_EQ(missing.out, "");
  Outcome junk = Vantohelp(dir, "show " + dir.Path() + "/junk.hlp a");
  EXPECT_EQ(junk.status, 1);
  EXPECT_EQ(junk.err, "Cannot open the help file\n");
  Outcome absent = Vantohelp(dir, "show " + dir.Path() + "/absent.hlp a");
  EXPECT_EQ(absent.err, "Cannot open the help file\n");
  EXPECT_NE(Vantohelp(dir, "frobnicate").status, 0);
}

}  // namespace

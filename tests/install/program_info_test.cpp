// --help and --version of the programs that answer them: usage on standard output, exit 0,
// one version number for all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console_run/console_run.h"

namespace {

std::vector<std::string> Programs() {
  std::vector<std::string> names = {"VANTOdos", "vantofile", "vantohelp", "vantorc"};
#ifdef VANTO_HAS_DESKTOP
  names.push_back("VANTOwin");
#endif
  return names;
}

TEST(ProgramInfo, HelpAndVersionOnStandardOutput) {
  for (const std::string& name : Programs()) {
    SCOPED_TRACE(name);
    console_run::Result help = console_run::Run(console_run::Program(name), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find(name + " --help | --version\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.back(), '\n');
    console_run::Result version = console_run::Run(console_run::Program(name), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, name + " " VANTO_VERSION "\n");
  }
}

// Only the first argument is an option; VANTOdos and VANTOwin take "--help" after a file name
// as part of the file name, and a tool's wrong command line still goes to standard error.
TEST(ProgramInfo, OnlyTheFirstArgumentAsksForIt) {
  console_run::Result tool = console_run::Run(console_run::Program("vantofile"), {"a.dat", "--help"});
  EXPECT_EQ(tool.status, 2);
  EXPECT_EQ(tool.out, "");
  EXPECT_EQ(tool.err.rfind("usage: vantofile ", 0), 0u) << tool.err;
  console_run::Result rc = console_run::Run(console_run::Program("vantorc"), {"--versions"});
  EXPECT_EQ(rc.status, 1);
  EXPECT_EQ(rc.out, "");
}

}  // namespace

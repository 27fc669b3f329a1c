/*
 * Checks how OpenOnHelpPath finds a help file and how slots are numbered, read and closed. Each
 * search test lays out files under dir_ and sets the environment variables or program path, then
 * calls Find, which gives its slot back so that searches can be repeated. Together they fix that
 * the program's directory comes before PATH, and HELPFILES before the installed data directory.
 */
#include "helpview/file_slots.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <string>

#include "tests/helpview/reader_fixture.h"

namespace {

using namespace helpview;

class FileSlotTest : public ReaderTest {
 protected:
  // The path a search finds, "" for none; the slot is closed again.
  std::string Find(const std::string& name) {
    std::uint16_t slot = OpenOnHelpPath(name.c_str(), 0);
    // The path is copied into a string before the slot is closed.
    std::string path = slot != 0 ? FileSlotPath(slot) : "";
    CloseFileSlot(slot);
    return path;
  }
};

TEST_F(FileSlotTest, HelpFilesWithDirectoryAndPattern) {
  std::string d1 = dir_.Path() + "/one", d2 = dir_.Path() + "/two";
  dir_.Write("one/other.hlp", std::string("x"));
  std::string target = dir_.Write("two/vhsearch.hlp", std::string("x"));
  // With PATH leading nowhere, a hit can come only from HELPFILES.
  setenv("PATH", "/nonexistent", 1);
  // The first directory holds just another file, so the search must go on to the second entry.
  // There the pattern *.HLP gives way to the name sought.
  setenv("HELPFILES", (d1 + ";" + d2 + "/*.HLP").c_str(), 1);
  EXPECT_EQ(Find("vhsearch.hlp"), target);
  EXPECT_EQ(Find("vhsearch.hlp"), target) << "a second search walks the entries again";
  setenv("HELPFILES", (d1 + ":" + d2 + "/").c_str(), 1);
  EXPECT_EQ(Find("vhsearch.hlp"), target) << "':' separates too; a trailing '/' is not doubled";
  // The directory name and "/vhlong.hlp" make 81 characters by themselves, so the candidate passes
  // 79 wherever the temporary directory lies.
  std::string deep = dir_.Path() + "/" + std::string(70, 'd');
  dir_.Write(std::string(70, 'd') + "/vhlong.hlp", std::string("x"));
  setenv("HELPFILES", deep.c_str(), 1);
  EXPECT_EQ(Find("vhlong.hlp"), "") << "candidates longer than 79 characters are passed over";
  setenv("PATH", deep.c_str(), 1);
  EXPECT_EQ(Find("vhlong.hlp"), deep + "/vhlong.hlp") << "the search variable has no length limit";
}

TEST_F(FileSlotTest, VariableFormSearchesThatVariableThenHelpFiles) {
  std::string a = dir_.Write("a/vhvar.hlp", std::string("x"));
  std::string b = dir_.Write("b/vhonly.hlp", std::string("x"));
  setenv("VHTESTDIRS", (dir_.Path() + "/a").c_str(), 1);
  setenv("HELPFILES", (dir_.Path() + "/b").c_str(), 1);
  EXPECT_EQ(Find("$vhtestdirs:vhvar.hlp"), a) << "the variable's name is upper-cased";
  // The variable's directory lacks this file, so it is found through HELPFILES.
  EXPECT_EQ(Find("$VHTESTDIRS:vhonly.hlp"), b);
  EXPECT_EQ(Find("vhvar.hlp"), "") << "PATH does not hold the directory";
  // The environment belongs to the whole process; a variable left set would reach later tests.
  unsetenv("VHTESTDIRS");
}

TEST_F(FileSlotTest, ProgramDirectoryComesBeforeTheVariable) {
  // The same name stands in both directories, so only the search order decides which path comes
  // back.
  std::string own = dir_.Write("prog/vhown.hlp", std::string("x"));
  dir_.Write("path/vhown.hlp", std::string("x"));
  std::string sub = dir_.Write("path/sub/vhsub.hlp", std::string("x"));
  dir_.Write("prog/sub/vhsub.hlp", std::string("x"));
  // Only the directory part matters: no file VANTOdos is written here.
  SetProgramPath((dir_.Path() + "/prog/VANTOdos").c_str());
  setenv("PATH", (dir_.Path() + "/path").c_str(), 1);
  EXPECT_EQ(Find("vhown.hlp"), own);
  EXPECT_EQ(Find("sub/vhsub.hlp"), sub) << "a name with a directory part skips the program's directory";
  SetProgramPath("");
  EXPECT_EQ(Find("vhown.hlp"), dir_.Path() + "/path/vhown.hlp");
}

TEST_F(FileSlotTest, InstalledDataDirectoryComesLast) {
  dir_.Write("share/vanto/vhinst.hlp", std::string("x"));
  dir_.Write("share/vanto/vhlater.hlp", std::string("x"));
  std::string helpFiles = dir_.Write("help/vhlater.hlp", std::string("x"));
  dir_.Write("share/vanto/sub/vhsub.hlp", std::string("x"));
  // This also creates bin, without which a path through bin/.. could not be resolved.
  dir_.Write("bin/VANTOdos", std::string("x"));
  SetProgramPath((dir_.Path() + "/bin/VANTOdos").c_str());
  setenv("PATH", "/nonexistent", 1);
  setenv("HELPFILES", (dir_.Path() + "/help").c_str(), 1);
  // The data directory is reached from the program's own, and the path is returned with its ".."
  // left in.
  EXPECT_EQ(Find("vhinst.hlp"), dir_.Path() + "/bin/../share/vanto/vhinst.hlp");
  EXPECT_EQ(Find("vhlater.hlp"), helpFiles) << "HELPFILES is searched before the data directory";
  EXPECT_EQ(Find("sub/vhsub.hlp"), "") << "a name with a directory part is not looked for there";
  // Written only now, since an earlier copy would have hidden the one in the data directory.
  std::string own = dir_.Write("bin/vhinst.hlp", std::string("x"));
  EXPECT_EQ(Find("vhinst.hlp"), own) << "the program's own directory comes first";
}

TEST_F(FileSlotTest, NameAsWrittenAndWhatIsNotAFile) {
  std::string f = dir_.Write("direct.hlp", std::string("x"));
  EXPECT_EQ(Find(f), f);
  setenv("PATH", dir_.Path().c_str(), 1);
  dir_.Write("adir/keep", std::string("x"));
  EXPECT_EQ(Find("adir"), "") << "a directory is not a help file";
  EXPECT_EQ(Find(std::string(200, 'n')), "");
  EXPECT_EQ(Find(""), "");
}

TEST_F(FileSlotTest, SlotsAndReads) {
  std::string f = dir_.Write("r.hlp", std::string("0123456789"));
  std::vector<std::uint16_t> slots;
  // One file may be open in several slots at once, which lets a single file fill the table.
  for (int i = 0; i < kFileSlotCount; ++i) {
    std::uint16_t s = OpenOnHelpPath(f.c_str(), 0);
    ASSERT_NE(s, 0);
    slots.push_back(s);
  }
  // Numbering starts at 1, which leaves 0 free to mean that no slot was opened.
  EXPECT_EQ(slots.front(), 1);
  EXPECT_EQ(OpenOnHelpPath(f.c_str(), 0), 0) << "all 32 slots taken";
  std::uint8_t buffer[8] = {};
  // A read of no bytes at offset 0 returns the size of the file.
  EXPECT_EQ(ReadFileSlot(slots[0], 0, nullptr, 0), 10u);
  // Eight bytes are asked for at offset 7 of 10, so the read is cut to three.
  EXPECT_EQ(ReadFileSlot(slots[3], 7, buffer, 8), 3u);
  EXPECT_EQ(std::string(buffer, buffer + 3), "789");
  EXPECT_EQ(ReadFileSlot(slots[3], 50, buffer, 8), 0u);
  EXPECT_EQ(ReadFileSlot(0, 0, buffer, 8), 0u);
  for (std::uint16_t s : slots) CloseFileSlot(s);
  CloseFileSlot(slots[0]);  // closing an empty slot does nothing
  // A closed slot reads as empty, just like slot 0.
  EXPECT_EQ(ReadFileSlot(slots[0], 0, buffer, 8), 0u);
}

}  // namespace

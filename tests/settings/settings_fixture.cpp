/*
 * Gives the settings tests a private working directory, a reset global optionSet and a message box
 * sink that records instead of asking. SetUp installs the sink before resetting the options, and
 * TearDown goes back to the start directory before deleting the temporary one. Relative names
 * passed to the file helpers land in that temporary directory.
 */
#include "tests/settings/settings_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/control_reader.h"
#include "settings/control_writer.h"

using namespace settings;

namespace {

std::vector<RecordedBox> recorded;

int Record(HWND, const char* text, const char* caption, UINT style) {
  recorded.push_back({caption != nullptr ? caption : "", text != nullptr ? text : "", style});
  return IDOK;
}

}  // namespace

OptionSet Defaults() { return OptionSet{}; }

void SettingsTest::SetUp() {
  recorded.clear();
  SetMessageBoxSink(Record);
  ResetOptions();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  startDirectory_ = cwd;
  // mkdtemp replaces the X's in place, so this has to be a writable array.
  char pattern[] = "/tmp/vanto-settings-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  ASSERT_EQ(chdir(pattern), 0);
}

void SettingsTest::TearDown() {
  SetMessageBoxSink(nullptr);
  ASSERT_EQ(chdir(startDirectory_.c_str()), 0);
  std::error_code ignored;
  // Restores owner access first, so that a test which took it away does not block the removal.
  std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

std::vector<std::string> SettingsTest::TakeBoxes() {
  std::vector<std::string> lines;
  for (const RecordedBox& box : recorded) lines.push_back(box.caption + ": " + box.text);
  recorded.clear();
  return lines;
}

const std::vector<RecordedBox>& SettingsTest::Boxes() const { return recorded; }

void SettingsTest::Load(const std::string& bytes, const char* name) {
  WriteFile(name, bytes);
  optionSet.openName.Assign(name);
  LoadControlFile(0);
}

std::string SettingsTest::Written() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  WriteControlText(out, 0);
  // The stream has to be closed before `buffer` and `size` are read, and the buffer is then ours
  // to free.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

void SettingsTest::WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string SettingsTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SettingsTest::Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a dangling link counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

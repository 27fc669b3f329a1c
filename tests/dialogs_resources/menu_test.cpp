// The main window menu of both builds: one tree, one set of command numbers.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs_resources/resource_lookup.h"

namespace {

// Writes the menu of each build as indented text and compares both with a single literal. FindMenu
// picks a menu by name, or gives null, which the tests rule out before Outline dereferences it.
// Outline walks the flat entry list and rebuilds the nesting from its popup begin and end entries.
// The DOS expectation is derived from the Windows one, so an intended menu change is made in one
// place and must hold for both builds.
const MenuTemplate* FindMenu(const ResourceSet& set, const char* name) {
  for (int i = 0; i < set.menuCount; ++i)
    if (std::strcmp(set.menus[i].name, name) == 0) return &set.menus[i];
  return nullptr;
}

// The menu as indented lines, hot-key marks as written.
std::string Outline(const MenuTemplate& m) {
  std::string out;
  // Number of popups open at the current entry.
  int level = 0;
  for (int i = 0; i < m.entryCount; ++i) {
    const MenuTemplateEntry& e = m.entries[i];
    // An end entry closes a level and prints nothing; skipping the rest also leaves its flags
    // unchecked.
    if (e.kind == MenuEntryKind::PopupEnd) {
      --level;
      continue;
    }
    // Two blanks for each open popup: item 7101 lies inside two, so it gets four.
    out += std::string(2 * level, ' ');
    if (e.kind == MenuEntryKind::Separator) out += "-";
    if (e.kind == MenuEntryKind::Item) out += std::to_string(e.id) + " " + e.text;
    // The level rises after the title is written, so the title lines up with its siblings and only
    // its entries move in.
    if (e.kind == MenuEntryKind::PopupBegin) {
      out += std::string("[") + e.text + "]";
      ++level;
    }
    out += "\n";
    EXPECT_EQ(e.flags, 0u) << "no entry is checked, greyed or right-aligned in the resource";
  }
  // Each popup that was opened must have been closed by the last entry.
  EXPECT_EQ(level, 0);
  return out;
}

// The command numbers are written out on purpose: the test checks what the compiled menu carries.
const char kWindowsMenu[] =
    "[&File]\n"
    "  1050 &New\n"
    "  1100 &Open...\n"
    "  -\n"
    "  1200 &Save\n"
    "  1250 Save &as...\n"
    "  -\n"
    "  1350 &Run...\n"
    "  1400 E&xit\n"
    "[&Parsing]\n"
    "  2050 &C++...\n"
    "  2100 Non &ansi...\n"
    "  2150 &Unix...\n"
    "  2200 &Verbose...\n"
    "  2250 Define e&xpansion...\n"
    "[&Messages]\n"
    "  3050 &Display log...\n"
    "  3100 &Beeps...\n"
    "  3150 &Color...\n"
    "  3200 &Notices...\n"
    "[&Inputs]\n"
    "  4050 &Includes...\n"
    "  4100 &Controls...\n"
    "  4150 &Defines...\n"
    "  -\n"
    "  4250 &Files...\n"
    "5000 &Output\n"
    "[&Reports]\n"
    "  6050 &Functions...\n"
    "  6100 Comment &headings...\n"
    "  6150 &List/reformat...\n"
    "  6200 &Metrics...\n"
    "  6250 &References...\n"
    "  6300 Class&tree...\n"
    "[&Layout]\n"
    "  7050 &Graphic lines...\n"
    "  [&List/reformat]\n"
    "    7101 &List format...\n"
    "    7102 &Braces position...\n"
    "    7103 &Indent/spacing...\n"
    "  7150 &Page layout...\n"
    "  7200 &Report layout...\n"
    "[&Help]\n"
    "  8050 &Help for help\n"
    "  8100 &Extended help\n"
    "  8150 &Keys help\n"
    "  8200 Help &index\n"
    "  -\n"
    "  8250 &About...\n";

TEST(MainMenu, WindowsTree) {
  ASSERT_EQ(VANTOwinResources.menuCount, 1);
  const MenuTemplate* m = FindMenu(VANTOwinResources, "VANTOwin");
  ASSERT_NE(m, nullptr) << "the menu is named by the class name";
  EXPECT_EQ(Outline(*m), kWindowsMenu);
}

TEST(MainMenu, DosTreeDiffersOnlyInTheHotKeyMark) {
  ASSERT_EQ(VANTOdosResources.menuCount, 1);
  const MenuTemplate* m = FindMenu(VANTOdosResources, "VANTOdos");
  ASSERT_NE(m, nullptr);
  std::string outline = Outline(*m);
  // Checked apart from the comparison below, so a leftover Windows mark is reported plainly.
  EXPECT_EQ(outline.find('&'), std::string::npos);
  // Swapping the mark turns "&File" into "~File"; numbers, texts and nesting stay as in the
  // Windows tree.
  std::string expected = kWindowsMenu;
  for (char& c : expected)
    if (c == '&') c = '~';
  EXPECT_EQ(outline, expected);
}

}  // namespace

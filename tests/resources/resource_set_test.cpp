// A compiled resource script, built into this test by vanto_resources, read as the kit reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/core/resource.h"
#include "toolkit/core/styles.h"

// Defined by the source that the build generates from the script. It lives as long as the program,
// so the pointers taken from it below stay valid.
extern const ResourceSet SampleResources;

namespace {

// Finds a dialog by its exact name, case included, and returns null when there is none. Callers
// assert on the result before they use it.
const DialogTemplate* FindDialog(const char* name) {
  for (int i = 0; i < SampleResources.dialogCount; ++i)
    if (std::strcmp(SampleResources.dialogs[i].name, name) == 0) return &SampleResources.dialogs[i];
  return nullptr;
}

TEST(ResourceSet, Dialogs) {
  EXPECT_STREQ(SampleResources.name, "sample");
  ASSERT_EQ(SampleResources.dialogCount, 3);
  const DialogTemplate* d = FindDialog("SAMPLE");
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->caption, "Say \"hi\" \\ there");
  EXPECT_STREQ(d->className, "CPDialog");
  EXPECT_STREQ(d->fontName, "Helv");
  EXPECT_EQ(d->fontPointSize, 6);
  EXPECT_EQ(d->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
  EXPECT_EQ(d->x, 10);
  EXPECT_EQ(d->y, 20);
  EXPECT_EQ(d->cx, 200);
  EXPECT_EQ(d->cy, 100);
  ASSERT_EQ(d->controlCount, 10);
  // Control 1 is the edit field; its empty text is an empty string, not null, unlike the class and
  // font names that SHORT leaves out.
  const ControlTemplate& name = d->controls[1];
  EXPECT_EQ(name.id, 101);
  EXPECT_STREQ(name.className, "Edit");
  EXPECT_STREQ(name.text, "");
  EXPECT_EQ(name.style,
            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP);
  EXPECT_EQ(name.x, 40);
  EXPECT_EQ(name.cy, 12);
  EXPECT_EQ(d->controls[0].id, -1);
  EXPECT_STREQ(d->controls[0].text, "&Name:");
  EXPECT_EQ(d->controls[8].id, 1);
  // The kind of a button is a number in the low bits of its style, so it is masked out before the
  // comparison; the other style bits would make a plain comparison fail.
  EXPECT_EQ(d->controls[8].style & BS_KINDMASK, BS_DEFPUSHBUTTON);

  const DialogTemplate* shortForms = FindDialog("SHORT");
  ASSERT_NE(shortForms, nullptr);
  EXPECT_EQ(shortForms->className, nullptr);
  EXPECT_EQ(shortForms->fontName, nullptr);
  EXPECT_STREQ(shortForms->controls[2].text, "~Go");

  const DialogTemplate* empty = FindDialog("EMPTY");
  ASSERT_NE(empty, nullptr);
  // A dialog without controls has a null pointer beside the count of 0, so code that walks the
  // controls must go by the count.
  EXPECT_EQ(empty->controlCount, 0);
  EXPECT_EQ(empty->controls, nullptr);
}

TEST(ResourceSet, MenuIsFlat) {
  ASSERT_EQ(SampleResources.menuCount, 1);
  const MenuTemplate& m = SampleResources.menus[0];
  EXPECT_STREQ(m.name, "SAMPLE");
  struct Entry {
    MenuEntryKind kind;
    int id;
    const char* text;
    DWORD flags;
  };
  // Nesting is told only by the order of begin and end entries. &File opens level 1 and &More
  // level 2; the first PopupEnd closes &More, so E&xit is back in &File, and &Output stands at the
  // top level between two popups. Begin, end and separator entries have id 0.
  const Entry expected[] = {
      {MenuEntryKind::PopupBegin, 0, "&File", 0},
      {MenuEntryKind::Item, 1002, "&Open...", 0},
      {MenuEntryKind::Separator, 0, nullptr, 0},
      {MenuEntryKind::PopupBegin, 0, "&More", 0},
      {MenuEntryKind::Item, 1100, "Deep", MENU_CHECKED | MENU_GRAYED},
      {MenuEntryKind::PopupEnd, 0, nullptr, 0},
      {MenuEntryKind::Item, 1005, "E&xit", MENU_INACTIVE},
      {MenuEntryKind::PopupEnd, 0, nullptr, 0},
      {MenuEntryKind::Item, 5000, "&Output", 0},
      {MenuEntryKind::PopupBegin, 0, "&Help", MENU_HELP},
      {MenuEntryKind::Item, 9000, "&About", 0},
      {MenuEntryKind::PopupEnd, 0, nullptr, 0},
  };
  // Must hold before the loop, which uses the menu's own count as the index into expected.
  ASSERT_EQ(m.entryCount, static_cast<int>(std::size(expected)));
  for (int i = 0; i < m.entryCount; ++i) {
    const MenuTemplateEntry& e = m.entries[i];
    EXPECT_EQ(e.kind, expected[i].kind) << i;
    EXPECT_EQ(e.id, expected[i].id) << i;
    // End entries and separators carry a null text, which is not the same as an empty one.
    if (expected[i].text)
      EXPECT_STREQ(e.text, expected[i].text) << i;
    else
      EXPECT_EQ(e.text, nullptr) << i;
    EXPECT_EQ(e.flags, expected[i].flags) << i;
  }
}

TEST(ResourceSet, Strings) {
  ASSERT_EQ(SampleResources.stringCount, 3);
  EXPECT_EQ(SampleResources.strings[0].id, 1);
  EXPECT_STREQ(SampleResources.strings[0].text, "First");
  EXPECT_STREQ(SampleResources.strings[1].text, "Tab\there \"quoted\"\n");
  EXPECT_EQ(SampleResources.strings[2].id, 1002);
  // The question marks are split by a backslash only in this source; the stored text has two in a
  // row, so it shows that the generated literal kept them.
  EXPECT_STREQ(SampleResources.strings[2].text, "Trigraph ?\?= and \"back\\slash\"");
}

}  // namespace

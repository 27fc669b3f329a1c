// The dialog templates of both builds: the dialog table, and what the two builds must share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/dialogs_resources/resource_lookup.h"

namespace {

// Checks the compiled dialog templates and strings of both builds against tables written out by
// hand, and then the two builds against each other. Most tests run one loop over kBuilds, whose
// dos flag selects the expectations that differ. ControlRole reduces each build's own window
// classes to common role names, which is what makes controls comparable across builds. Counts are
// asserted before arrays are indexed, so a template set of the wrong size ends the test instead of
// reading past its end.
struct DialogRow {
  int number;
  const char* name;
  const char* caption;
  int helpButton;  // 0: none
};

// The thirty dialogs, in resource-number order. The tables of this file give control numbers as
// numbers on purpose: they check what the compiled resources carry against the numbers the help
// file and the dialog code agree on, so a wrong value in the shared header shows here.
constexpr DialogRow kDialogs[] = {
    {1, "SAVEAS", "Save As", 108},
    {2, "ABOUT", "About VANTO ( HELP for TALVO )", 0},
    {3, "CPP", "C++", 104},
    {4, "NONANSI", "Non-Ansi parsing", 105},
    {5, "UNIX", "Unix Source Files", 105},
    {6, "VERBOSE", "'Verbose' (Function Pointers)", 105},
    {7, "DEFINE", "#define eXpansions", 206},
    {8, "BEEPS", "Completion Beeps", 105},
    {9, "COLOR", "Color", 104},
    {10, "NOTICES", "Notices", 108},
    {11, "DISPLAY", "Display/Log", 105},
    {12, "FUNCTION", "Caller/Caller Functions", 105},
    {13, "COMMENTS", "Comment Block Headings", 107},
    {14, "METRICS", "Quality/Documentation Metrics", 109},
    {15, "OUTPUT", "Output Name(s)", 109},
    {16, "LIST", "List  ( or Reformat ) ", 107},
    {17, "REFERENC", "Identifier References", 108},
    {18, "GRAPHICS", "Graphics", 101},
    {19, "REPORTS", "Report Layout", 107},
    {20, "PAGE", "Page Layout", 110},
    {21, "INCLUDES", "Include paths", 113},
    {22, "DEFINES", "Preprocessor Defines", 115},
    {23, "FILES", "Source FIles ( wildcards allowed )", 113},
    {24, "CONTROLS", "Configuration/Control files", 105},
    {25, "REFORMAT", "List / Reformat ", 115},
    {26, "BRACES", "Braces { } Position", 114},
    {27, "INDENT", "Indentation and Spacing", 108},
    {28, "RUN", "Run TALVO program", 105},
    {29, "CPPTREE", "C++ Class Tree-Diagram", 101},
    {30, "FILEOPEN", "Open", 108},
};

// These two dialogs are the exception in several checks: their Help button carries a hot key, they
// name no font in Windows, and they alone may hold list boxes.
bool IsFileDialog(const std::string& name) { return name == "FILEOPEN" || name == "SAVEAS"; }

// Pairs a resource set with the flag that tells ControlRole which class names to expect.
struct Build {
  const ResourceSet* set;
  bool dos;
};

// Holds only the addresses of the sets, so it does not depend on the order in which they are
// initialized.
const Build kBuilds[] = {{&VANTOdosResources, true}, {&VANTOwinResources, false}};

TEST(DialogTemplates, TheDialogTableInBothBuilds) {
  for (const Build& b : kBuilds) {
    SCOPED_TRACE(b.set->name);
    ASSERT_EQ(b.set->dialogCount, 30);
    for (const DialogRow& row : kDialogs) {
      SCOPED_TRACE(row.name);
      // Resource numbers start at 1 and the array at 0: FILEOPEN, number 30, is at index 29.
      const DialogTemplate& d = b.set->dialogs[row.number - 1];
      ASSERT_STREQ(d.name, row.name) << "templates are in resource-number order";
      std::string caption = row.caption;
      // Number 23 is FILES, whose caption is spelled differently in the two builds; the table
      // holds the Windows spelling.
      if (b.dos && row.number == 23) caption = "Source Files ( wildcards allowed )";
      EXPECT_EQ(d.caption, caption);

      // 1 and 2 are the standard IDOK and IDCANCEL.
      const ControlTemplate* ok = FindControl(d, 1);
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ControlRole(*ok, b.dos), "defbutton");
      const ControlTemplate* cancel = FindControl(d, 2);
      if (b.dos && row.number == 2) {
        EXPECT_EQ(cancel, nullptr) << "the DOS About box has only OK";
      } else {
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ControlRole(*cancel, b.dos), "button");
      }
      // ABOUT is the one row with 0, so it is the one dialog not searched for a Help button.
      if (row.helpButton) {
        const ControlTemplate* help = FindControl(d, row.helpButton);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(ControlRole(*help, b.dos), "button");
        std::string text = IsFileDialog(row.name) ? (b.dos ? "~Help" : "&Help") : "Help";
        EXPECT_EQ(help->text, text);
      }
      int pushButtons = 0;
      for (int i = 0; i < d.controlCount; ++i) {
        std::string role = ControlRole(d.controls[i], b.dos);
        if (role == "button" || role == "defbutton") ++pushButtons;
      }
      // The total catches a push button beyond those looked up above: three with Help, two in the
      // Windows About box and one in the DOS one.
      EXPECT_EQ(pushButtons, row.helpButton ? 3 : (b.dos && row.number == 2 ? 1 : 2));
    }
  }
}

TEST(DialogTemplates, FramesFontsAndControlClasses) {
  for (const Build& b : kBuilds) {
    for (int i = 0; i < b.set->dialogCount; ++i) {
      const DialogTemplate& d = b.set->dialogs[i];
      SCOPED_TRACE(std::string(b.set->name) + " " + d.name);
      // The whole style word is compared, so an extra bit fails as well as a missing one.
      // DS_SETFONT is expected exactly when the template names a font.
      EXPECT_EQ(d.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                             (d.fontName ? DS_SETFONT : 0));
      if (b.dos) {
        EXPECT_EQ(d.className, nullptr);
        EXPECT_EQ(d.fontName, nullptr);
      } else {
        EXPECT_STREQ(d.className, "CPDialog");
        if (IsFileDialog(d.name)) {
          EXPECT_EQ(d.fontName, nullptr) << "the file dialogs use the system font";
        } else {
          EXPECT_STREQ(d.fontName, "Helv");
          EXPECT_EQ(d.fontPointSize, 6);
        }
      }
      std::set<int> ids;
      for (int k = 0; k < d.controlCount; ++k) {
        const ControlTemplate& c = d.controls[k];
        SCOPED_TRACE(c.id);
        // insert reports false for a number already in the set. FindControl returns the first
        // match, so a second control with the same number could not be reached through it.
        EXPECT_TRUE(ids.insert(c.id).second) << "control number used twice";
        EXPECT_TRUE(c.id == 1 || c.id == 2 || (c.id >= 100 && c.id <= 209));
        EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
        std::string role = ControlRole(c, b.dos);
        // A "?" means that the class belongs to the other build or that the button kind matches no
        // known role.
        EXPECT_NE(role, "?") << c.className << " does not fit this build";
        if (role == "edit") {
          // Without this style an edit field takes no more text than fits its width.
          EXPECT_TRUE(c.style & ES_AUTOHSCROLL);
        }
        if (role == "list") {
          // The dialog procedure hears of selections and double clicks only from a list box with
          // this style.
          EXPECT_TRUE(c.style & LBS_NOTIFY);
        }
        if (role == "list") {
          EXPECT_TRUE(IsFileDialog(d.name));
        }
        // DOS sizes are in character cells, so a push button is exactly three rows high. Group
        // boxes and lists have no upper limit here; the lists of FILEOPEN take six rows.
        if (b.dos) {
          EXPECT_GE(c.cy, 1);
          if (role == "button" || role == "defbutton") {
            EXPECT_EQ(c.cy, 3);
          }
          if (role == "static" || role == "radio" || role == "check" || role == "edit") {
            EXPECT_LE(c.cy, 2);
          }
        }
      }
    }
  }
}

// Texts that differ between the builds, besides the padding of DOS edit fields.
struct TextDifference {
  const char* dialog;
  int id;
  // Also checked against the Windows template, so a row that has gone out of date fails.
  const char* win;
  const char* dos;
};

constexpr TextDifference kTextDifferences[] = {
    {"COLOR", 102, "Black && White Display", "Black & White Display"},  // each reads "Black & White Display"
    {"PAGE", 102, "Lines per page", "Lines Per Page"},
    {"FILEOPEN", 1, "&Open", "~Open"},
    {"FILEOPEN", 2, "&Cancel", "~Cancel"},
    {"FILEOPEN", 108, "&Help", "~Help"},
    {"SAVEAS", 1, "&Save", "~Save"},
    {"SAVEAS", 2, "&Cancel", "~Cancel"},
    {"SAVEAS", 108, "&Help", "~Help"},
};

// Every edit field that has an initial text; the DOS templates pad it with blanks.
struct EditText {
  const char* dialog;
  int id;
  const char* win;
  // Blanks appended to the Windows text to give the DOS one.
  int dosBlanks;
};

constexpr EditText kEditTexts[] = {
    {"BEEPS", 101, "3", 1},       {"REFORMAT", 108, "40", 2},  {"REFORMAT", 109, "80", 2},
    {"INDENT", 101, "4", 1},      {"INDENT", 111, "8", 1},     {"PAGE", 101, "65", 1},
    {"PAGE", 107, "80", 2},       {"PAGE", 109, "0", 2},       {"GRAPHICS", 110, "21,71", 22},
    {"GRAPHICS", 111, "21,72", 22}, {"FILEOPEN", 110, "*.DAT", 12},
};

TEST(DialogTemplates, EditFieldInitialTexts) {
  // Counts listed fields actually met, so that a table row matching no control is noticed at the
  // end.
  int seen = 0;
  for (const Build& b : kBuilds) {
    for (int i = 0; i < b.set->dialogCount; ++i) {
      const DialogTemplate& d = b.set->dialogs[i];
      for (int k = 0; k < d.controlCount; ++k) {
        const ControlTemplate& c = d.controls[k];
        if (ControlRole(c, b.dos) != "edit") continue;
        // Stays null for an edit field missing from the table, which must then be empty in both
        // builds.
        const EditText* listed = nullptr;
        for (const EditText& e : kEditTexts)
          if (d.name == std::string(e.dialog) && c.id == e.id) listed = &e;
        SCOPED_TRACE(std::string(b.set->name) + " " + d.name + " " + std::to_string(c.id));
        if (!listed) {
          EXPECT_STREQ(c.text, "");
          continue;
        }
        ++seen;
        std::string expected = listed->win;
        if (b.dos) {
          expected += std::string(listed->dosBlanks, ' ');
          // The field is two cells wider than its padded text: "21,71" with 22 blanks is 27
          // characters in a field of 29.
          EXPECT_EQ(c.cx, static_cast<int>(expected.size()) + 2)
              << "a padded DOS text fills its field";
        }
        EXPECT_EQ(c.text, expected);
      }
    }
  }
  // The table has 11 rows and each must be met once per build, which makes 22.
  EXPECT_EQ(seen, 2 * static_cast<int>(std::size(kEditTexts)));
}

// Both builds share template names, control numbers, kinds, order, marks and texts, apart from
// the About box and the listed differences.
TEST(DialogTemplates, BothBuildsShareEverythingButTheListedDifferences) {
  const ResourceSet& dos = VANTOdosResources;
  const ResourceSet& win = VANTOwinResources;
  ASSERT_EQ(dos.dialogCount, win.dialogCount);
  for (int i = 0; i < dos.dialogCount; ++i) {
    const DialogTemplate& dd = dos.dialogs[i];
    const DialogTemplate& wd = win.dialogs[i];
    ASSERT_STREQ(dd.name, wd.name);
    // The About boxes have five controls in one build and four in the other, so they cannot be
    // paired by position; TheTwoAboutBoxes covers them.
    if (std::string(dd.name) == "ABOUT") continue;
    SCOPED_TRACE(dd.name);
    ASSERT_EQ(dd.controlCount, wd.controlCount);
    for (int k = 0; k < dd.controlCount; ++k) {
      const ControlTemplate& dc = dd.controls[k];
      const ControlTemplate& wc = wd.controls[k];
      SCOPED_TRACE(wc.id);
      // Ends the test at the first mismatch, since after it each position would compare unrelated
      // controls.
      ASSERT_EQ(dc.id, wc.id) << "template order differs at position " << k;
      // Roles are compared and not class names: a radio button is a CPRadioButton in Windows and a
      // Button of kind BS_AUTORADIOBUTTON in DOS.
      EXPECT_EQ(ControlRole(dc, true), ControlRole(wc, false));
      // Only these three bits must agree; other style bits may differ between the builds.
      const DWORD marks = WS_TABSTOP | WS_GROUP | WS_DISABLED;
      EXPECT_EQ(dc.style & marks, wc.style & marks);
      // Starts from the Windows text; a listed difference replaces it, and edit padding is added
      // after that. PAGE 107 has "80" in Windows, so "80" and two blanks are expected in DOS.
      std::string expectedDos = wc.text;
      for (const TextDifference& t : kTextDifferences)
        if (dd.name == std::string(t.dialog) && dc.id == t.id) {
          EXPECT_STREQ(wc.text, t.win);
          expectedDos = t.dos;
        }
      for (const EditText& e : kEditTexts)
        if (dd.name == std::string(e.dialog) && dc.id == e.id)
          expectedDos += std::string(e.dosBlanks, ' ');
      EXPECT_EQ(dc.text, expectedDos);
    }
  }
}

TEST(DialogTemplates, TheTwoAboutBoxes) {
  const DialogTemplate* win = FindDialog(VANTOwinResources, "ABOUT");
  const DialogTemplate* dos = FindDialog(VANTOdosResources, "ABOUT");
  ASSERT_NE(win, nullptr);
  ASSERT_NE(dos, nullptr);
  struct Expected {
    int id;
    const char* text;
  };
  // Rows stand in template order, as the loop below pairs them by index.
  const Expected winControls[] = {{108, "VANTOwin helps a user"},
                                  {107, "Setup and run the TALVO program"},
                                  {106, "( Version 5.0 )"},
                                  {1, "OK"},
                                  {2, "Cancel"}};
  const Expected dosControls[] = {{101, "This program helps a user"},
                                  {102, "setup and run the  TALVO  program."},
                                  {103, "( Version 5.0 )"},
                                  {1, "OK"}};
  ASSERT_EQ(win->controlCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(win->controls[i].id, winControls[i].id);
    EXPECT_STREQ(win->controls[i].text, winControls[i].text);
    EXPECT_EQ(win->controls[i].style & (WS_TABSTOP | WS_GROUP), 0u) << "no marks in Windows";
    // The first three controls are the text lines; the rest are push buttons, whose low style bits
    // mean a button kind instead of an alignment.
    if (i < 3) {
      EXPECT_EQ(win->controls[i].style & 0xF, SS_CENTER);
    }
  }
  ASSERT_EQ(dos->controlCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dos->controls[i].id, dosControls[i].id);
    EXPECT_STREQ(dos->controls[i].text, dosControls[i].text);
    DWORD marks = dos->controls[i].style & (WS_TABSTOP | WS_GROUP);
    // OK is the only tab stop of the DOS box, and no control in it starts a group.
    EXPECT_EQ(marks, dos->controls[i].id == 1 ? WS_TABSTOP : 0u);
    if (i < 3) {
      EXPECT_EQ(dos->controls[i].style & 0xF, SS_CENTER);
    }
  }
}

TEST(DialogTemplates, OnlyTheTwoRunButtonsAreDisabled) {
  for (const Build& b : kBuilds) {
    // A set compares without regard to template order, and fails both for an extra disabled
    // control and for one of the two being enabled.
    std::set<std::string> disabled;
    for (int i = 0; i < b.set->dialogCount; ++i) {
      const DialogTemplate& d = b.set->dialogs[i];
      for (int k = 0; k < d.controlCount; ++k)
        if (d.controls[k].style & WS_DISABLED)
          disabled.insert(std::string(d.name) + " " + std::to_string(d.controls[k].id));
    }
    EXPECT_EQ(disabled, (std::set<std::string>{"RUN 103", "RUN 109"})) << b.set->name;
  }
}

TEST(DialogTemplates, StringTable) {
  for (const Build& b : kBuilds) {
    // Must hold before the three entries are indexed; each string's number is one more than its
    // index.
    ASSERT_EQ(b.set->stringCount, 3);
    EXPECT_EQ(b.set->strings[0].id, 1);
    EXPECT_STREQ(b.set->strings[0].text, "Error registering window class");
    EXPECT_EQ(b.set->strings[1].id, 2);
    EXPECT_STREQ(b.set->strings[1].text, "Window creation failed!");
    EXPECT_EQ(b.set->strings[2].id, 3);
    EXPECT_STREQ(b.set->strings[2].text, "A required field has not been completed");
  }
}

}  // namespace

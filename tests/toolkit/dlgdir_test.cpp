// Directory lists on a temporary directory, driven as the Open dialog drives them.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/toolkit/kit_fixture.h"

namespace fs = std::filesystem;

namespace {

// Shared by FillLists, which puts the current directory here, and OpenLikeProc, which overwrites
// it with the directory chosen in list 103.
char work[65];

// Fills list 102 with the matching files and list 103 with directories, and shows the current path
// in 111. It works on the process's current directory, so that must be set first.
void FillLists(HWND dlg) {
  char files[8] = "*.dat";
  DlgDirList(dlg, files, 102, 0, 0);
  getcwd(work, sizeof work);
  DlgDirList(dlg, work, 103, 111, DDL_DRIVES | DDL_DIRECTORY | DDL_EXCLUSIVE);
}

// The file list copies its selection to field 110, and the directory list changes directory on
// LBN_DBLCLK. Commands 1 and 2 end the dialog with 1 and 0.
BOOL OpenLikeProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    FillLists(dlg);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WORD code = HIWORD(lParam);
  if (wParam == 102 && code == LBN_SELCHANGE) {
    char name[64];
    int sel = static_cast<int>(SendDlgItemMessage(dlg, 102, LB_GETCURSEL, 0, 0));
    SendDlgItemMessage(dlg, 102, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(name));
    SetDlgItemText(dlg, 110, name);
  } else if (wParam == 103 && code == LBN_DBLCLK) {
    if (DlgDirSelect(dlg, work, 103)) {
      // This call enters the directory, so it must come before the file list is filled: "*.dat" is
      // relative and would otherwise list the old directory. 0xC010 equals the three DDL_ flags
      // used in FillLists.
      DlgDirList(dlg, work, 103, 111, 0xC010);
      char files[8] = "*.dat";
      DlgDirList(dlg, files, 102, 0, 0);
    }
  } else if (wParam == 1 || wParam == 2) {
    EndDialog(dlg, wParam == 1);
  }
  return TRUE;
}

// A double click arrives as a full first click, then WM_LBUTTONDBLCLK in place of the second
// press, then a release.
void DoubleClickAt(POINT p) {
  KitMouse(WM_LBUTTONDOWN, p.x, p.y);
  KitMouse(WM_LBUTTONUP, p.x, p.y);
  KitMouse(WM_LBUTTONDBLCLK, p.x, p.y);
  KitMouse(WM_LBUTTONUP, p.x, p.y);
}

std::vector<std::string> Items(HWND dlg, int id) {
  std::vector<std::string> out;
  HWND list = GetDlgItem(dlg, id);
  for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) out.push_back(GetListBoxItem(list, i));
  return out;
}

class DlgDirTest : public KitTest {
 protected:
  fs::path root, before;
  void SetUp() override {
    KitTest::SetUp();
    before = fs::current_path();
    // The process id keeps test processes that run at the same time out of each other's directory.
    root = fs::temp_directory_path() / ("vanto_dlgdir_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    fs::create_directories(root / "Beta");
    for (const char* f : {"a.dat", "B.DAT", "c.txt", "sub/x.dat", ".hidden.dat"}) std::ofstream(root / f) << "x";
    std::ofstream(root / (std::string(70, 'n') + ".dat")) << "too long for a 64-character buffer";
    fs::current_path(root);
  }
  void TearDown() override {
    // Leaves the directory before it is deleted, so the process is not left in one that is gone.
    fs::current_path(before);
    fs::remove_all(root);
    KitTest::TearDown();
  }
};

// "B.DAT" matches "*.dat", and "a.dat" comes before it, so neither matching nor sorting looks at
// case. The hidden file and the one with the 74-character name are left out.
TEST_F(DlgDirTest, ListsMatchingFilesAndDirectoryEntriesAndShowTheDirectory) {
  HWND dlg = CreateDialog(0, "FILES", 0, OpenLikeProc);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(Items(dlg, 102), (std::vector<std::string>{"a.dat", "B.DAT"}));
  EXPECT_EQ(Items(dlg, 103), (std::vector<std::string>{"[..]", "[Beta]", "[sub]"}));
  EXPECT_EQ(std::string(GetWindowTextView(GetDlgItem(dlg, 111))), root.string());
  char pathSpec[] = "nosuchdir/*.dat";
  EXPECT_FALSE(DlgDirList(dlg, pathSpec, 102, 0, 0));
  EXPECT_EQ(fs::current_path(), root);
  DestroyWindow(dlg);
}

TEST_F(DlgDirTest, DoubleClickingDirectoriesChangesTheCurrentDirectoryAndRefillsBothLists) {
  HWND dlg = 0;
  std::vector<std::string> filesInSub, dirsInSub, filesBack;
  std::string shown, field;
  // An item is one row high, so the index is added to the list's top row: 2 is "[sub]" in the
  // root, and 0 is "[..]" inside it. The handle is captured by reference, as the first step sets
  // it.
  auto dirRow = [&](int index) {
    POINT p = ItemCell(dlg, 103);
    return POINT{p.x + 2, p.y + index};
  };
  driver.Then([&] {
    dlg = GetActiveWindow();
    DoubleClickAt(dirRow(2));
  });
  driver.Then([&] {
    filesInSub = Items(dlg, 102);
    dirsInSub = Items(dlg, 103);
    shown = GetWindowTextView(GetDlgItem(dlg, 111));
    DoubleClickAt(dirRow(0));
  });
  driver.Then([&] {
    filesBack = Items(dlg, 102);
    POINT p = ItemCell(dlg, 102);
    KitMouse(WM_LBUTTONDOWN, p.x + 2, p.y + 1);
    KitMouse(WM_LBUTTONUP, p.x + 2, p.y + 1);
  });
  driver.Then([&] { field = GetWindowTextView(GetDlgItem(dlg, 110)); }).Key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(0, "FILES", 0, OpenLikeProc), 0);
  EXPECT_EQ(filesInSub, (std::vector<std::string>{"x.dat"}));
  EXPECT_EQ(dirsInSub, (std::vector<std::string>{"[..]"}));
  const std::string sub = (root / "sub").string();  // whole, or its end where it is too long
  // A shortened path is "..." followed by the end of the real one, so the part from index 3 must
  // be a tail of sub.
  EXPECT_TRUE(shown == sub || (shown.rfind("...", 0) == 0 && sub.ends_with(shown.substr(3)) && shown.ends_with("/sub")))
      << shown;
  EXPECT_EQ(filesBack, (std::vector<std::string>{"a.dat", "B.DAT"}));
  EXPECT_EQ(field, "B.DAT");
  EXPECT_EQ(fs::current_path(), root) << "the change of directory stays after the dialog";
}

// Nothing is selected at first, so three Downs reach "[sub]" at index 2. Refilling drops the
// selection, so one Down then reaches "[..]". Enter on an entry comes to OpenLikeProc as
// LBN_DBLCLK.
TEST_F(DlgDirTest, EnterOnADirectoryEntryOpensItAndElsewherePressesTheDefaultButton) {
  const BuildKeys& k = CurrentBuild().keys;
  std::vector<std::string> filesInSub, filesBack;
  driver.Key(VK_TAB).Key(k.down).Key(k.down).Key(k.down).Key(VK_RETURN);
  driver.Then([&] { filesInSub = Items(GetActiveWindow(), 102); });
  driver.Key(k.down).Key(VK_RETURN);
  driver.Then([&] { filesBack = Items(GetActiveWindow(), 102); });
  driver.Key(VK_RETURN);
  EXPECT_EQ(DialogBox(0, "FILES", 0, OpenLikeProc), 1) << "Enter with no directory selected is OK";
  EXPECT_EQ(filesInSub, (std::vector<std::string>{"x.dat"}));
  EXPECT_EQ(filesBack, (std::vector<std::string>{"a.dat", "B.DAT"}));
  EXPECT_EQ(fs::current_path(), root);
}

// "linked" leads to a directory and "alias.dat" to a file, so they are listed as such. The
// dangling link and the pipe are neither, and "folder.dat" is listed as a directory although its
// name matches the file pattern.
TEST_F(DlgDirTest, LinksCountAsWhatTheyPointToAndOtherKindsAreLeftOut) {
  fs::create_symlink("sub", root / "linked");
  fs::create_symlink("a.dat", root / "alias.dat");
  fs::create_symlink("nowhere.dat", root / "dangling.dat");
  fs::create_directories(root / "folder.dat");
  ASSERT_EQ(mkfifo((root / "pipe.dat").c_str(), 0600), 0);
  HWND dlg = CreateDialog(0, "FILES", 0, OpenLikeProc);
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(Items(dlg, 102), (std::vector<std::string>{"a.dat", "alias.dat", "B.DAT"}));
  EXPECT_EQ(Items(dlg, 103), (std::vector<std::string>{"[..]", "[Beta]", "[folder.dat]", "[linked]", "[sub]"}));
  DestroyWindow(dlg);
}

TEST_F(DlgDirTest, AListFilledAfterTheDirectoryChangedShowsTheChange) {
  HWND dlg = CreateDialog(0, "FILES", 0, OpenLikeProc);
  ASSERT_NE(dlg, 0);
  std::ofstream(root / "new.dat") << "x";
  fs::remove(root / "a.dat");
  // The directory's time of change may not have moved yet: a wait for input ends the pass too.
  driver.Then([&] { FillLists(dlg); }).Key(VK_ESCAPE);
  // This second dialog is there to run a loop for the script; the step refills the lists of dlg,
  // which are checked afterwards.
  DialogBox(0, "FILES", 0, OpenLikeProc);
  EXPECT_EQ(Items(dlg, 102), (std::vector<std::string>{"B.DAT", "new.dat"}));
  DestroyWindow(dlg);
}

// The brackets are taken off and a slash is added, so "[sub]" becomes "sub/". FALSE comes back
// both for a file and for no selection, and the empty buffer tells the second case from the first.
TEST_F(DlgDirTest, DlgDirSelectTellsDirectoriesFromFiles) {
  HWND dlg = CreateDialog(0, "FILES", 0, OpenLikeProc);
  char buffer[65];
  SendDlgItemMessage(dlg, 103, LB_SETCURSEL, 2, 0);
  EXPECT_TRUE(DlgDirSelect(dlg, buffer, 103));
  EXPECT_STREQ(buffer, "sub/");
  SendDlgItemMessage(dlg, 102, LB_SETCURSEL, 0, 0);
  EXPECT_FALSE(DlgDirSelect(dlg, buffer, 102));
  EXPECT_STREQ(buffer, "a.dat");
  SendDlgItemMessage(dlg, 102, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_FALSE(DlgDirSelect(dlg, buffer, 102));
  EXPECT_STREQ(buffer, "");
  DestroyWindow(dlg);
}

TEST_F(DlgDirTest, TheKitsOpenFileDialogReturnsTheChosenPath) {
  char path[256] = "";
  // No x.dat exists in root and the name does not match "*.hlp", so a typed name is returned
  // without either being required.
  driver.Type("x.dat").Key(VK_RETURN);
  EXPECT_EQ(OpenFileDialog(0, "*.hlp", path, sizeof path), 1);
  EXPECT_EQ(std::string(path), (root / "x.dat").string());
  driver.Type("sub").Key(VK_RETURN).Type("x.dat").Key(VK_RETURN);
  EXPECT_EQ(OpenFileDialog(0, "*.dat", path, sizeof path), 1) << "a directory name enters it";
  EXPECT_EQ(std::string(path), (root / "sub" / "x.dat").string());
  // The case before went into sub, so the last one starts from root again.
  fs::current_path(root);
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(OpenFileDialog(0, "*.hlp", path, sizeof path), 0);
}

}  // namespace

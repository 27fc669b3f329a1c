/*
 * Constant tables that give the kit's tests three dialogs, a menu and two strings to load by name
 * or number. Control arrays hang from the dialog templates and menu entries from the menu
 * template, and one resource set at the end points to them all. A test hands that set to
 * SetResourceSet and then asks for "SAMPLE", "INNER" or "FILES". Tests count positions, columns
 * and commands from these rows, so moving a control or an entry changes their expected results.
 */
#include "tests/toolkit/sample_resources.h"

#include "toolkit/core/messages.h"
#include "toolkit/core/styles.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The last four numbers are column, row, width and height within the client area. Alpha at 2, 1 in
// a dialog placed at 10, 3 with a one-cell frame appears at column 13, row 5. The order matters
// too: WS_GROUP opens a group that runs to the next WS_GROUP, so the four radio buttons from Alpha
// to Gamma belong together.
const ControlTemplate sampleControls[] = {
    {kRadioA, "Button", "~Alpha", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 2, 1, 14, 1},
    {kRadioB, "Button", "~Beta", kChild | BS_AUTORADIOBUTTON, 2, 2, 14, 1},
    {kRadioOff, "Button", "Off", kChild | BS_AUTORADIOBUTTON | WS_DISABLED, 2, 3, 14, 1},
    {kRadioC, "CPRadioButton", "~Gamma", kChild, 2, 4, 14, 1},
    {kGroup, "CPCanvas", "Choice", kChild | WS_GROUP, 1, 0, 17, 6},
    {kCheck, "CPCheckBox", "~Verbose", kChild | WS_TABSTOP | WS_GROUP, 20, 1, 14, 1},
    {kLabel, "Static", "~Name:", kChild | SS_LEFT, 20, 2, 6, 1},
    {kEdit, "Edit", "", kChild | WS_TABSTOP | ES_AUTOHSCROLL, 27, 2, 8, 1},
    {kNumber, "Edit", "3  ", kChild | WS_TABSTOP, 27, 3, 8, 1},
    {kList, "ListBox", "", kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 20, 4, 16, 3},
    {1, "Button", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 2, 8, 10, 3},
    {2, "Button", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 14, 8, 10, 3},
    {kHelpButton, "Button", "~Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 26, 8, 10, 3},
};

// Numbers 1, 2 and 120 also occur in the sample dialog; a control number need be unique only
// within its own dialog.
const ControlTemplate innerControls[] = {
    {120, "Edit", "inner", kChild | WS_TABSTOP | WS_GROUP, 2, 1, 10, 1},
    {1, "Button", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 2, 3, 8, 1},
    {2, "Button", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 12, 3, 8, 1},
};

// Laid out like an Open dialog: directory display, name field, file and directory lists.
const ControlTemplate filesControls[] = {
    {100, "Static", "Directory is:  ", kChild, 2, 1, 12, 1},
    {102, "ListBox", "", kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 23, 6, 18, 6},
    {103, "ListBox", "", kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 2, 6, 18, 6},
    {1, "Button", "~Open", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 2, 13, 11, 3},
    {2, "Button", "~Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 14, 13, 12, 3},
    {111, "Static", "", kChild | SS_NOPREFIX, 15, 1, 26, 1},
    {110, "Edit", "*.DAT            ", kChild | WS_TABSTOP, 14, 2, 19, 1},
};

// Position and size here include the frame: 10, 3, 40, 13 covers columns 10 to 49 and rows 3 to
// 15.
const DialogTemplate dialogs[] = {
    {"SAMPLE", "Sample", nullptr, nullptr, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 3, 40, 13,
     sampleControls, static_cast<int>(sizeof sampleControls / sizeof sampleControls[0])},
    {"INNER", "Inner", "CPDialog", nullptr, 0, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 20, 8, 24, 6, innerControls,
     static_cast<int>(sizeof innerControls / sizeof innerControls[0])},
    {"FILES", "Open", nullptr, nullptr, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 18, 5, 44, 19,
     filesControls, static_cast<int>(sizeof filesControls / sizeof filesControls[0])},
};

// A flat list in which PopupBegin and PopupEnd nest like brackets and must balance. Output comes
// after the last PopupEnd and is therefore a title on the bar.
const MenuTemplateEntry menuEntries[] = {
    {MenuEntryKind::PopupBegin, 0, "~File", 0},
    {MenuEntryKind::Item, 1050, "~New", 0},
    {MenuEntryKind::Item, 1100, "~Open...", 0},
    {MenuEntryKind::Separator, 0, nullptr, 0},
    {MenuEntryKind::Item, 1400, "E~xit", 0},
    {MenuEntryKind::PopupEnd, 0, nullptr, 0},
    {MenuEntryKind::PopupBegin, 0, "~Layout", 0},
    {MenuEntryKind::Item, 7050, "~Graphic lines...", 0},
    {MenuEntryKind::PopupBegin, 0, "~List/reformat", 0},
    {MenuEntryKind::Item, 7101, "~List format...", 0},
    {MenuEntryKind::Item, 7102, "~Braces position...", 0},
    {MenuEntryKind::PopupEnd, 0, nullptr, 0},
    {MenuEntryKind::Item, 7150, "~Page layout...", 0x08},
    {MenuEntryKind::Item, 7200, "~Report layout...", 0x01},
    {MenuEntryKind::PopupEnd, 0, nullptr, 0},
    {MenuEntryKind::Item, 5000, "~Output", 0},
};

const MenuTemplate menus[] = {
    {"SAMPLE", menuEntries, static_cast<int>(sizeof menuEntries / sizeof menuEntries[0])},
};

const StringTableEntry strings[] = {
    {1, "Error registering window class"},
    {3, "A required field has not been completed"},
};

}  // namespace

// The counts 3, 1 and 2 are written by hand, unlike those in the templates, and must follow the
// tables. The extern declaration in the header is what lets other files link to this const object.
const ResourceSet SampleResources = {
    "Sample", dialogs, 3, menus, 1, strings, 2,
};

/*
 * Carries out the main window's menu commands from one table. RunMenuCommand finds the row for a
 * command number, lets a pending help request take the command instead, and otherwise runs the
 * row's dialog, its action, or the dialog followed by the action. It then updates the check marks
 * the row names. The small functions above the table adapt the settings and shell calls to the one
 * signature the rows share.
 */
#include "shell/commands.h"

#include "base/resource_ids.h"
#include "dialogs/settings_dialogs.h"
#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "settings/option_set.h"
#include "settings/run_tool.h"
#include "shell/file_dialogs.h"
#include "shell/help_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_checks.h"
#include "shell/shell_state.h"
#include "toolkit/core/kit.h"

namespace shell {
namespace {

// The group of menu check marks a command can make out of date; RefreshChecks maps each value to
// its update call.
enum class Refresh { None, Parsing, Messages, Reports, All };

// A row without a dialog must have an action, because RunMenuCommand calls it there without a null
// test. A row with a dialog may leave the action null, and then nothing but the refresh follows
// the dialog.
struct MenuCommand {
  WPARAM command;
  const char* dialog;          // template of the modal dialog, null for a direct action
  DLGPROC procedure;
  void (*action)(HWND, WPARAM);  // the direct action, or what follows a dialog's result 1
  Refresh refresh;              // done after the dialog whatever its result
};

void NewSettings(HWND, WPARAM) { settings::ResetOptions(); }
void LoadOpened(HWND window, WPARAM) { settings::LoadControlFile(window); }
void Save(HWND window, WPARAM) { settings::SaveControlFile(window); }
// Only a completed save changes the names Open and Save propose.
void SaveUnderChosenName(HWND window, WPARAM) {
  // SaveControlFile is given only the window, so the chosen name has to be in the settings record
  // before the call. The old name is copied first, since the next line overwrites it, and is put
  // back when the save returns false.
  const settings::NameText kept = settings::optionSet.saveName;
  settings::optionSet.saveName = saveAsChosenName;
  if (!settings::SaveControlFile(window)) settings::optionSet.saveName = kept;
}
void RunChosen(HWND window, WPARAM) { settings::RunTool(window); }
void Exit(HWND window, WPARAM) { ConfirmExit(window); }
// The Help rows share this action, so the command number is passed on to tell them apart.
void Help(HWND window, WPARAM command) { RunHelpMenuCommand(window, command); }

// For example, Open shows FILEOPEN; result 1 loads the file and then updates all checks, while any
// other result skips the load but still updates them. A new command needs just a row here, unless
// it needs a new kind of refresh.
constexpr MenuCommand kMenuCommands[] = {
    {IDM_FILE_NEW, nullptr, nullptr, NewSettings, Refresh::All},
    {IDM_FILE_OPEN, "FILEOPEN", FILEOPENMSGPROC, LoadOpened, Refresh::All},
    {IDM_FILE_SAVE, nullptr, nullptr, Save, Refresh::None},
    {IDM_FILE_SAVE_AS, "SAVEAS", SAVEASMSGPROC, SaveUnderChosenName, Refresh::None},
    {IDM_FILE_RUN, "RUN", RUNMSGPROC, RunChosen, Refresh::None},
    {IDM_FILE_EXIT, nullptr, nullptr, Exit, Refresh::None},
    {IDM_PARSING_CPP, "CPP", dialogs::CPPMSGPROC, nullptr, Refresh::Parsing},
    {IDM_PARSING_NONANSI, "NONANSI", dialogs::NONANSIMSGPROC, nullptr, Refresh::Parsing},
    {IDM_PARSING_UNIX, "UNIX", dialogs::UNIXMSGPROC, nullptr, Refresh::Parsing},
    {IDM_PARSING_VERBOSE, "VERBOSE", dialogs::VERBOSEMSGPROC, nullptr, Refresh::Parsing},
    {IDM_PARSING_DEFINE, "DEFINE", dialogs::DEFINEMSGPROC, nullptr, Refresh::Parsing},
    {IDM_MESSAGES_DISPLAY, "DISPLAY", dialogs::DISPLAYMSGPROC, nullptr, Refresh::Messages},
    {IDM_MESSAGES_BEEPS, "BEEPS", dialogs::BEEPSMSGPROC, nullptr, Refresh::Messages},
    {IDM_MESSAGES_COLOR, "COLOR", dialogs::COLORMSGPROC, nullptr, Refresh::Messages},
    {IDM_MESSAGES_NOTICES, "NOTICES", dialogs::NOTICESMSGPROC, nullptr, Refresh::Messages},
    {IDM_INPUTS_INCLUDES, "INCLUDES", dialogs::INCLUDESMSGPROC, nullptr, Refresh::None},
    {IDM_INPUTS_CONTROLS, "CONTROLS", dialogs::CONTROLSMSGPROC, nullptr, Refresh::None},
    {IDM_INPUTS_DEFINES, "DEFINES", dialogs::DEFINESMSGPROC, nullptr, Refresh::None},
    {IDM_INPUTS_FILES, "FILES", dialogs::FILESMSGPROC, nullptr, Refresh::None},
    {IDM_OUTPUT, "OUTPUT", dialogs::OUTPUTMSGPROC, nullptr, Refresh::None},
    {IDM_REPORTS_FUNCTIONS, "FUNCTION", dialogs::FUNCTIONMSGPROC, nullptr, Refresh::Reports},
    {IDM_REPORTS_COMMENTS, "COMMENTS", dialogs::COMMENTSMSGPROC, nullptr, Refresh::Reports},
    {IDM_REPORTS_LIST, "LIST", dialogs::LISTMSGPROC, nullptr, Refresh::Reports},
    {IDM_REPORTS_METRICS, "METRICS", dialogs::METRICSMSGPROC, nullptr, Refresh::Reports},
    {IDM_REPORTS_REFERENCES, "REFERENC", dialogs::REFERENCMSGPROC, nullptr, Refresh::Reports},
    {IDM_REPORTS_CLASS_TREE, "CPPTREE", dialogs::CPPTREEMSGPROC, nullptr, Refresh::Reports},
    {IDM_LAYOUT_GRAPHICS, "GRAPHICS", dialogs::GRAPHICSMSGPROC, nullptr, Refresh::None},
    {IDM_LAYOUT_LIST_FORMAT, "REFORMAT", dialogs::REFORMATMSGPROC, nullptr, Refresh::None},
    {IDM_LAYOUT_BRACES, "BRACES", dialogs::BRACESMSGPROC, nullptr, Refresh::None},
    {IDM_LAYOUT_INDENT, "INDENT", dialogs::INDENTMSGPROC, nullptr, Refresh::None},
    {IDM_LAYOUT_PAGE, "PAGE", dialogs::PAGEMSGPROC, nullptr, Refresh::None},
    {IDM_LAYOUT_REPORTS, "REPORTS", dialogs::REPORTSMSGPROC, nullptr, Refresh::None},
    {IDM_HELP_TITLE, nullptr, nullptr, Help, Refresh::None},
    {IDM_HELP_FOR_HELP, nullptr, nullptr, Help, Refresh::None},
    {IDM_HELP_EXTENDED, nullptr, nullptr, Help, Refresh::None},
    {IDM_HELP_KEYS, nullptr, nullptr, Help, Refresh::None},
    {IDM_HELP_INDEX, nullptr, nullptr, Help, Refresh::None},
    {IDM_HELP_ABOUT, "ABOUT", ABOUTMSGPROC, nullptr, Refresh::None},
};

void RefreshChecks(HWND window, Refresh refresh) {
  switch (refresh) {
    case Refresh::None: break;
    case Refresh::Parsing: UpdateParsingChecks(window); break;
    case Refresh::Messages: UpdateMessageChecks(window); break;
    case Refresh::Reports: UpdateReportChecks(window); break;
    case Refresh::All: UpdateAllChecks(window); break;
  }
}

// The first match wins, so a command number must appear in one row only; a second row with the
// same number would never be reached.
const MenuCommand* FindCommand(WPARAM command) {
  for (const MenuCommand& entry : kMenuCommands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

}  // namespace

// The lookup comes before the help test, so an unknown number returns false without being offered
// to help. True means the number was a menu command, not that it succeeded: a cancelled dialog or
// a failed save also gives true.
bool RunMenuCommand(HWND window, WPARAM command) {
  const MenuCommand* entry = FindCommand(command);
  if (entry == nullptr) return false;
  // Returning here keeps a command picked for help from running its dialog or action.
  if (AnswerHelpRequest(window, command)) return true;
  if (entry->dialog == nullptr) {
    entry->action(window, command);
  } else {
    const int result = DialogBox(Shell().instance, entry->dialog, window, entry->procedure);
    if (result == 1 && entry->action != nullptr) entry->action(window, command);
  }
  // Comes after the action, so the check marks reflect what the dialog and the action changed.
  RefreshChecks(window, entry->refresh);
  return true;
}

}  // namespace shell

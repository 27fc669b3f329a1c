#include "shell/commands.h"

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

namespace {

enum class Refresh { None, Parsing, Messages, Reports, All };

struct MenuCommand {
  WPARAM command;
  const char* dialog;          // template of the modal dialog, null for a direct action
  DLGPROC procedure;
  void (*action)(HWND, WPARAM);  // the direct action, or what follows a dialog's result 1
  Refresh refresh;              // done after the dialog whatever its result
};

void NewSettings(HWND, WPARAM) { ResetOptions(); }
void LoadOpened(HWND window, WPARAM) { LoadControlFile(window); }
void Save(HWND window, WPARAM) { SaveControlFile(window); }
// Only a completed save changes the names Open and Save propose.
void SaveUnderChosenName(HWND window, WPARAM) {
  const NameText kept = optionSet.saveName;
  optionSet.saveName = saveAsChosenName;
  if (!SaveControlFile(window)) optionSet.saveName = kept;
}
void RunChosen(HWND window, WPARAM) { RunTool(window); }
void Exit(HWND window, WPARAM) { ConfirmExit(window); }
void Help(HWND window, WPARAM command) { RunHelpMenuCommand(window, command); }

constexpr MenuCommand kMenuCommands[] = {
    {1050, nullptr, nullptr, NewSettings, Refresh::All},
    {1100, "FILEOPEN", FILEOPENMSGPROC, LoadOpened, Refresh::All},
    {1200, nullptr, nullptr, Save, Refresh::None},
    {1250, "SAVEAS", SAVEASMSGPROC, SaveUnderChosenName, Refresh::None},
    {1350, "RUN", RUNMSGPROC, RunChosen, Refresh::None},
    {1400, nullptr, nullptr, Exit, Refresh::None},
    {2050, "CPP", CPPMSGPROC, nullptr, Refresh::Parsing},
    {2100, "NONANSI", NONANSIMSGPROC, nullptr, Refresh::Parsing},
    {2150, "UNIX", UNIXMSGPROC, nullptr, Refresh::Parsing},
    {2200, "VERBOSE", VERBOSEMSGPROC, nullptr, Refresh::Parsing},
    {2250, "DEFINE", DEFINEMSGPROC, nullptr, Refresh::Parsing},
    {3050, "DISPLAY", DISPLAYMSGPROC, nullptr, Refresh::Messages},
    {3100, "BEEPS", BEEPSMSGPROC, nullptr, Refresh::Messages},
    {3150, "COLOR", COLORMSGPROC, nullptr, Refresh::Messages},
    {3200, "NOTICES", NOTICESMSGPROC, nullptr, Refresh::Messages},
    {4050, "INCLUDES", INCLUDESMSGPROC, nullptr, Refresh::None},
    {4100, "CONTROLS", CONTROLSMSGPROC, nullptr, Refresh::None},
    {4150, "DEFINES", DEFINESMSGPROC, nullptr, Refresh::None},
    {4250, "FILES", FILESMSGPROC, nullptr, Refresh::None},
    {5000, "OUTPUT", OUTPUTMSGPROC, nullptr, Refresh::None},
    {6050, "FUNCTION", FUNCTIONMSGPROC, nullptr, Refresh::Reports},
    {6100, "COMMENTS", COMMENTSMSGPROC, nullptr, Refresh::Reports},
    {6150, "LIST", LISTMSGPROC, nullptr, Refresh::Reports},
    {6200, "METRICS", METRICSMSGPROC, nullptr, Refresh::Reports},
    {6250, "REFERENC", REFERENCMSGPROC, nullptr, Refresh::Reports},
    {6300, "CPPTREE", CPPTREEMSGPROC, nullptr, Refresh::Reports},
    {7050, "GRAPHICS", GRAPHICSMSGPROC, nullptr, Refresh::None},
    {7101, "REFORMAT", REFORMATMSGPROC, nullptr, Refresh::None},
    {7102, "BRACES", BRACESMSGPROC, nullptr, Refresh::None},
    {7103, "INDENT", INDENTMSGPROC, nullptr, Refresh::None},
    {7150, "PAGE", PAGEMSGPROC, nullptr, Refresh::None},
    {7200, "REPORTS", REPORTSMSGPROC, nullptr, Refresh::None},
    {8000, nullptr, nullptr, Help, Refresh::None},
    {8050, nullptr, nullptr, Help, Refresh::None},
    {8100, nullptr, nullptr, Help, Refresh::None},
    {8150, nullptr, nullptr, Help, Refresh::None},
    {8200, nullptr, nullptr, Help, Refresh::None},
    {8250, "ABOUT", ABOUTMSGPROC, nullptr, Refresh::None},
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

const MenuCommand* FindCommand(WPARAM command) {
  for (const MenuCommand& entry : kMenuCommands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

}  // namespace

bool RunMenuCommand(HWND window, WPARAM command) {
  const MenuCommand* entry = FindCommand(command);
  if (entry == nullptr) return false;
  if (AnswerHelpRequest(window, command)) return true;
  if (entry->dialog == nullptr) {
    entry->action(window, command);
  } else {
    const int result = DialogBox(shellState.instance, entry->dialog, window, entry->procedure);
    if (result == 1 && entry->action != nullptr) entry->action(window, command);
  }
  RefreshChecks(window, entry->refresh);
  return true;
}

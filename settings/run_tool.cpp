/*
 * Saves the current settings under the run file's name, looks up the program for the chosen
 * variant, and builds an argument vector with a matching command-line text, which the launcher set
 * beforehand receives. The order matters: the settings are saved before the command refers to
 * them, and the length is checked before anything is started. Without a launcher the run ends with
 * a failure number.
 */
#include "settings/run_tool.h"

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "settings/control_writer.h"
#include "settings/box_problem_sink.h"
#include "settings/option_set.h"
#include "base/resource_ids.h"
#include "toolkit/core/message_box.h"

namespace settings {
namespace {

ToolLauncher currentLauncher = nullptr;

struct ToolProgram {
  int runVariant;
  const char* program;
};

constexpr ToolProgram kToolPrograms[] = {
    {IDC_RUN_TALVO, "TALVO"},
    {IDC_RUN_REDEDAVU, "REDEDavu"},
    {IDC_RUN_TALVOWIN, "TALVOwin"},
    {IDC_RUN_ZIZIROR2, "ZIZIRor2"},
};

// Appends a word to the command-line text, " @" before every response file.
void AppendText(RunCommand& command, const char* prefix, const char* word) {
  const int length = static_cast<int>(std::strlen(prefix) + std::strlen(word));
  const int room = kRunCommandLimit - command.textLength;
  // A word that no longer fits is left out, but its length still counts: 190 plus 12 makes 202,
  // which RunTool then refuses.
  if (command.textLength + length <= kRunCommandLimit) {
    std::snprintf(command.text + command.textLength, static_cast<std::size_t>(room) + 1, "%s%s", prefix, word);
  }
  command.textLength += length;
}

// argv points into the buffers of command, so command must not be copied afterwards. At most six
// words and the closing null fill its seven places.
void BuildCommand(RunCommand& command, const char* program, const char* directory) {
  int argc = 0;
  command.argv[argc++] = program;
  AppendText(command, "", program);
  std::snprintf(command.switchFile, sizeof command.switchFile, "@%s/%s", directory, kRunSwitchFile);
  command.argv[argc++] = command.switchFile;
  AppendText(command, " ", command.switchFile);
  for (int i = 0; i < kControlFileCount; ++i) {
    const NameText& name = optionSet.controlFiles[i];
    if (name.Empty()) continue;
    std::snprintf(command.controlFiles[i], sizeof command.controlFiles[i], "@%s", name.c_str());
    command.argv[argc++] = command.controlFiles[i];
    AppendText(command, " ", command.controlFiles[i]);
  }
  if (!optionSet.sourceFiles[0].Empty()) {
    std::snprintf(command.sourceFile, sizeof command.sourceFile, "@%s/%s", directory, kRunSourceFile);
    command.argv[argc++] = command.sourceFile;
    AppendText(command, " ", command.sourceFile);
  }
  command.argv[argc] = nullptr;
}

}  // namespace

void SetToolLauncher(ToolLauncher launcher) { currentLauncher = launcher; }

const char* ToolProgramFor(int runVariant) {
  for (const ToolProgram& entry : kToolPrograms) {
    if (entry.runVariant == runVariant) return entry.program;
  }
  return nullptr;
}

int RunTool(HWND owner) {
  const NameText keptSave = optionSet.saveName;
  const NameText keptOpen = optionSet.openName;
  // The run file's name is only lent to saveName for the save; both names are put back afterwards,
  // so Run leaves the user's own names as they were.
  optionSet.saveName = kRunSwitchFile;
  SaveControlFile(owner);
  optionSet.saveName = keptSave;
  optionSet.openName = keptOpen;

  const int runVariant = optionSet.runVariant;
  const char* program = ToolProgramFor(runVariant);
  if (program == nullptr) {
    MessageBox(owner, "RUN command invalid setting ??", "RUN", MB_OK | MB_ICONINFORMATION);
    return 0;
  }

  char directory[PATH_MAX];
  if (getcwd(directory, sizeof directory) == nullptr) {
    MessageBox(owner, "Error getting current directory", "Error", MB_OK | MB_ICONSTOP);
    return -1;
  }

  static RunCommand command;
  // Clears the previous run's words and length, since AppendText adds to textLength.
  command = RunCommand{};
  BuildCommand(command, program, directory);
  if (command.textLength > kRunCommandLimit) {
    ReportError(owner, "The TALVO command line is too long to run, characters: ",
                static_cast<std::int16_t>(command.textLength > 32767 ? 32767 : command.textLength));
    return -1;
  }

  // Empties the stdio buffers first, so that a launcher that forks does not give the child a copy
  // of unwritten output.
  std::fflush(nullptr);
  if (currentLauncher == nullptr) {
    ReportError(owner, "Error running TALVO, ", 2);
    return 2;
  }
  return currentLauncher(owner, command, runVariant);
}

}  // namespace settings

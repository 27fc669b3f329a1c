// The values in which the two builds of the shell differ, as data.
#pragma once

#include "settings/run_tool.h"
#include "shell/help_entry.h"
#include "toolkit/core/build.h"
#include "toolkit/core/resource.h"
#include "toolkit/core/types.h"

namespace shell {

// What a command of the Help menu asks of the help engine.
struct HelpMenuCommand {
  WPARAM command;
  const char* file;   // null: the program's own help file
  WORD helpCommand;
  DWORD context;      // datum of a context call
  const char* key;    // datum of a key call
};

struct ShellBuild {
  const char* className;   // names the class, its menu and its icon
  const char* title;
  DWORD windowStyle;
  const char* helpFileName;
  UINT exitBoxStyle;       // Yes/No buttons with the stop icon
  UINT checkFlag;          // check mark flag of CheckMenuItem
  WPARAM f1Key;
  int messageFilterHook;
  bool aboutAtStart;
  const HelpMenuCommand* helpMenu;
  int helpMenuCount;
  const BuildDescription* kit;
  const ResourceSet* resources;
  settings::ToolLauncher launch;
  HelpEngine helpEngine;
};

// The build the shell runs as; the entry (or a test) sets it before anything else runs.
const ShellBuild& CurrentShellBuild();
// Makes `build` current, with its kit build, resources and tool launch.
void SetShellBuild(const ShellBuild& build);

}  // namespace shell

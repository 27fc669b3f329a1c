// Everything the front end's settings keep between calls, in one record behind one accessor: the
// launch the program connected for Run and the serial numbers of the names tried for new files.
// (The settings record itself, `optionSet`, stays a global: see option_set.h.)
#pragma once

#include "settings/run_command.h"

namespace settings {

struct SettingsState {
  ToolLauncher launcher = nullptr;
  // The next serial of a scratch file's name, and of the name a finished file is linked under.
  unsigned createdSerial = 0;
  unsigned linkedSerial = 0;
};

SettingsState& Settings();

}  // namespace settings

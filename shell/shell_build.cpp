#include "shell/shell_build.h"

#include "shell/shell_state.h"
#include "toolkit/core/kit_resources.h"

namespace shell {

const ShellBuild& CurrentShellBuild() { return *Shell().attached.build; }

void SetShellBuild(const ShellBuild& build) {
  Shell().attached.build = &build;
  SetBuild(*build.kit);
  SetResourceSet(build.resources);
  settings::SetToolLauncher(build.launch);
  SetHelpEngine(build.helpEngine);
}

}  // namespace shell

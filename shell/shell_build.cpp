/*
 * Keeps the current build and passes its parts on to the kit, the tool launcher and the help
 * entry.
 */
#include "shell/shell_build.h"

#include "toolkit/core/kit_resources.h"

namespace shell {
namespace {

const ShellBuild* current = nullptr;

}  // namespace

// SetShellBuild must have run before, as the pointer starts out null.
const ShellBuild& CurrentShellBuild() { return *current; }

void SetShellBuild(const ShellBuild& build) {
  // Only the address is kept, so the build must outlive its use.
  current = &build;
  SetBuild(*build.kit);
  SetResourceSet(build.resources);
  settings::SetToolLauncher(build.launch);
  SetHelpEngine(build.helpEngine);
}

}  // namespace shell

#include "shell/dos_launch.h"

#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

#include "base/resource_ids.h"
#include "settings/box_problem_sink.h"
#include "settings/control_writer.h"
#include "toolkit/text/swap_and_run.h"

namespace shell {
namespace {

constexpr int kWindowsVariant = IDC_RUN_TALVOWIN;

// Removes a file the run left; whatever else stands under the name (a directory) is kept.
void RemoveRegularFile(const char* name) {
  struct stat info;
  if (lstat(name, &info) == 0 && S_ISREG(info.st_mode)) unlink(name);
}

}  // namespace

int LaunchSwapAndRun(HWND owner, const settings::RunCommand& command, int runVariant) {
  const int result = text::SwapAndRun(command.argv, 1);
  // The Windows variant leaves the profile files alone. Every non-zero result is a failure
  // here, for it too: above 31 they are the program's own exit status or its signal.
  if (runVariant != kWindowsVariant) {
    RemoveRegularFile("MEWEL.INI");
    RemoveRegularFile("MEWEL.BAK");
  }
  if (result != 0) {
    settings::ReportError(owner, "Error running TALVO, ", static_cast<std::int16_t>(result));
    return result;
  }
  RemoveRegularFile(settings::kRunSwitchFile);
  RemoveRegularFile(settings::kRunSourceFile);
  return 0;
}

}  // namespace shell

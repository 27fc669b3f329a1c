// The program's icon as VANTOwin shows it: shell/icons/vanto-16.png, -32.png and -48.png, whose
// bytes the build embeds.
#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/pixel/x11_presenter.h"

namespace shell {

struct ProgramIconFile {
  const unsigned char* bytes;
  std::size_t size;
};
extern const ProgramIconFile kProgramIconFiles[];
extern const int kProgramIconFileCount;

// Every size of the icon, decoded; empty when a file cannot be read.
std::vector<pixel::IconImage> ProgramIcon();

}  // namespace shell

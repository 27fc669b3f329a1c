// vantofile FILE: reads a control file exactly as Open does, prints every message box on
// standard error, and writes the settings to standard output as Save would write them.
#include <cstdio>

#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "settings/option_set.h"
#include "toolkit/core/message_box.h"

namespace {

int PrintBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : DefaultMessageBoxCaption(),
               text != nullptr ? text : "");
  return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantofile FILE\n");
    return 2;
  }
  SetMessageBoxSink(PrintBox);
  ResetOptions();
  optionSet.openName.Assign(argv[1]);
  if (!ReadControlFile(0, argv[1])) return 1;
  WriteControlText(stdout, 0);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "vantofile: cannot write standard output\n");
    return 1;
  }
  return 0;
}

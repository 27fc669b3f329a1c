// vantofile FILE: reads a control file exactly as Open does, prints every message box on
// standard error, and writes the settings to standard output as Save would write them.
#include <cstdio>

#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "settings/option_set.h"
#include "toolkit/core/message_box.h"
#include "tools/program_info/program_info.h"

namespace {

// The final newline, with the one AnswerInfoOption adds, makes the blank line before the
// description.
constexpr const char kUsage[] = "usage: vantofile FILE.dat\n       vantofile --help | --version\n";
constexpr const char kDescription[] =
    "Reads a control file exactly as VANTOdos's Open does, prints every message box it would\n"
    "show on standard error, and writes the settings to standard output as Save would write\n"
    "them (CR LF line ends). Exit status 0 after a complete run, 1 when the file cannot be read\n"
    "or standard output cannot be written, 2 for a wrong command line. See vantofile(1).\n";

// Answers IDOK at once, so no box waits for a user. A null caption takes the default one, and a
// null text prints as empty.
int PrintBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : DefaultMessageBoxCaption(),
               text != nullptr ? text : "");
  return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the argument count check, so --help is answered even with further arguments; -1
  // means an ordinary run.
  if (int status = program_info::AnswerInfoOption(argc, argv, "vantofile", kUsage, kDescription); status >= 0)
    return status;
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The sink must be in place before the file is read, or the reader's boxes would not reach
  // standard error.
  SetMessageBoxSink(PrintBox);
  settings::ResetOptions();
  settings::optionSet.openName.Assign(argv[1]);
  if (!settings::ReadControlFile(0, argv[1])) return 1;
  settings::WriteControlText(stdout, 0);
  // Flushing brings out write errors still hidden in the buffer.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "vantofile: cannot write standard output\n");
    return 1;
  }
  return 0;
}

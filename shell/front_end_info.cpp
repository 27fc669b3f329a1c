/*
 * Builds the usage and help texts for one front end from its name, place and extra sentence, then
 * lets AnswerInfoOption decide whether the command line asks for either. With the name "VANTOdos"
 * the text speaks of VANTOdos.hlp and VANTOdos(1).
 */
#include "shell/front_end_info.h"

#include <string>

#include "tools/program_info/program_info.h"

namespace shell {

int AnswerFrontEndInfo(int argc, const char* const* argv, const char* name, const char* where,
                       const char* extra) {
  const std::string n = name;
  const std::string usage = "usage: " + n + " [FILE.dat]\n       " + n + " --help | --version\n";
  // The extra sentence stands directly before "See ", so one that is not empty must bring its own
  // closing space or line break.
  const std::string description =
      "The front end of the TALVO source analyser " + std::string(where) +
      ":\nevery TALVO switch in a dialog, control files opened and saved, TALVO run on the\n"
      "current settings.\n"
      "\n"
      "  FILE.dat   the control file to load at start (the first 30 characters of the name)\n"
      "  --help     print this text and exit\n"
      "  --version  print the version and exit\n"
      "\n"
      "F1 gives help from " + n + ".hlp, looked for as named, beside the program, along PATH and\n"
      "HELPFILES, then in ../share/vanto/ beside the program's directory. " + extra +
      "See " + n + "(1).\n";
  return program_info::AnswerInfoOption(argc, argv, name, usage.c_str(), description.c_str());
}

}  // namespace shell

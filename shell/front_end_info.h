#pragma once

namespace shell {

// --help and --version of the two front ends.

// Answers "NAME --help" and "NAME --version" as AnswerInfoOption does (the exit status, or -1
// for any other command line). where says where the program runs ("in a terminal ..."), extra
// is one more sentence of the help text or "".
int AnswerFrontEndInfo(int argc, const char* const* argv, const char* name, const char* where,
                       const char* extra);

}  // namespace shell

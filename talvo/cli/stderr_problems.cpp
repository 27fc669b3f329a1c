/*
 * Prints each problem on standard error after the program's name and place, and counts it.
 */
#include "talvo/cli/stderr_problems.h"

#include <cstdio>

namespace talvo {

void StderrProblems::Report(settings::ProblemKind, const char* text) {
  std::fprintf(stderr, "%s: %s: %s\n", program_, where_.c_str(), text);
  ++count_;
}

}  // namespace talvo

#pragma once
// Printing a topic as the viewer would show it.
#include <cstdio>

namespace vantohelp {

// Opens file as the viewer does (found along the help search, ".hlp" added to a name without
// "."), looks name up from its first topic and prints the topic's lines (with detail, the
// attribute runs and cross-references of each line). Returns the exit status.
int ShowTopic(const char* file, const char* name, bool detail, FILE* out, FILE* err);

}  // namespace vantohelp

// The clang libraries the analyser stands on, loaded when first needed rather than when the
// program starts, so that a run that parses nothing (--help, --version, a run that finds its
// reports up to date or takes every unit from the database) does not pay for them:
// - libclang, the C API the sources are parsed with: every clang_* function the analyser calls
//   is the program's own (libclang_calls.cpp), which loads the library on the first call and
//   calls on into it;
// - the reformatter (-L 104), a plugin of the program's own that links clang's Format library
//   (libclang-cpp and LLVM), loaded by a run that reformats (reformat/reformatter.h).
#pragma once

#include <string>

namespace talvo {

// Loads libclang unless that has been tried already. False when it cannot be loaded, with
// `problem` saying why ("libclang cannot be loaded: ..."). A clang_* call made while the library
// cannot be loaded writes that line to standard error and ends the program with status 1.
bool LibclangLoaded(std::string& problem);

// Once the sources are parsed: the memory holding the code and constants of libclang and of the
// libraries it brought in (LLVM, some 65 MB) goes back to the system. Those pages are the
// files' own, never written, so a later call simply reads them in again.
void SetLibclangAside();

// The library file, with its size and time, without loading it: what tells the units parsed by
// one libclang from those of another.
std::string LibclangIdentity();

// Where the reformatter's plugin is, relative to the program's own file (installed, and in the
// build, in the library folder beside the program's folder).
std::string ReformatterPath();

}  // namespace talvo

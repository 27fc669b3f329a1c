// Reading a control file into the settings record.
#pragma once

#include <cstdio>
#include <string_view>

#include "toolkit/core/types.h"

// Reads the file named by openName, as Open does. Always 0; problems are shown in boxes.
int LoadControlFile(HWND owner);

// Reads the control file at `path` as Open reads openName (whatever openName holds is kept as
// the name of the file read). False when the file could not be opened.
bool ReadControlFile(HWND owner, const char* path);

// Resets the record, keeping openName, and reads every line of an open stream into it.
void ReadControlStream(HWND owner, std::FILE* file);

// Parses one piece of a line (at most 199 characters, normally ending in the newline).
void ParseControlPiece(std::string_view piece, HWND owner);

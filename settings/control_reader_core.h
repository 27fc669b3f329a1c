// Reading a control file into the settings record: the core, which needs no window kit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "settings/problem_sink.h"
#include "settings/switch_token.h"

namespace settings {

// The settings core: every problem goes to the sink its caller connects.

// Reads the file named by openName, as Open does. Always 0.
int LoadControlFile(ProblemSink& problems);

// Reads the control file at `path` as Open reads openName (whatever openName holds is kept as
// the name of the file read). False when the file could not be opened.
bool ReadControlFile(ProblemSink& problems, const char* path);

// Resets the record, keeping openName, and reads every line of an open stream into it.
void ReadControlStream(ProblemSink& problems, std::FILE* file);

// Opens a regular file to be read; null for anything else (a directory, a FIFO, a device),
// which is never waited on nor read.
std::FILE* OpenRegularFile(const char* path);

// Parses one piece of a line (at most 199 characters, normally ending in the newline).
void ParseControlPiece(std::string_view piece, ProblemSink& problems);

// Reads the next piece of a line: up to and including its newline, at most 199 characters.
// CR LF, or a CR that ends the file, counts as one newline; a last line without one is given
// one. False at the end of the file or on a read error.
bool ReadControlPiece(std::FILE* file, char (&piece)[kPieceChars + 1], std::uint16_t& length);

// Calls `item` for every item of a piece, in order, as ParseControlPiece applies them.
template <typename ItemFn>
void ForEachControlItem(std::string_view piece, ItemFn&& item) {
  std::uint16_t position = 0;
  while (position + 1 < static_cast<int>(piece.size())) {
    ItemText text;
    std::int16_t number = 0;
    const SwitchName name = ReadSwitchToken(piece, position, number);
    if (IsEndOfLine(name)) break;
    CollectSwitchText(name, piece, position, text);
    item(name, number, static_cast<const char*>(text));
  }
}

}  // namespace settings

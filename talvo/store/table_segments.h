// A model table written again in segments: its rows fall into segments (the rows of one file,
// or the whole table), each kept with a digest of its values and the range of row ids it holds
// (table model_segments). A later run writes again only the segments whose digest changed, so
// that an incremental run does not rewrite the rows of the files it did not touch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "talvo/store/sqlite.h"

namespace talvo {

// Takes a row's values, column by column. A text must stay as it is until the row is written
// (until `row` is asked for the next one).
class RowValues {
 public:
  virtual ~RowValues() = default;
  virtual void Text(std::string_view text) = 0;
  virtual void Number(std::int64_t number) = 0;
  virtual void Null() = 0;
};

struct TableRows {
  const char* table;   // its name, as in the INSERT
  const char* insert;  // an INSERT taking every column in the order `row` gives them
  std::size_t count = 0;
  // The segment of row i (a file's name): the same string object for every row of a segment.
  std::function<const std::string&(std::size_t)> segment;
  std::function<void(std::size_t, RowValues&)> row;
};

// Brings the table to the rows given, within the open transaction; false on an error.
bool WriteSegments(SqlDatabase& db, const TableRows& rows);

}  // namespace talvo

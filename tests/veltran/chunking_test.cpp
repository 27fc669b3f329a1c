/*
 * Feeds one text to the tab encoder whole and again in several patterns of piece sizes, then
 * compares the results. The helper takes one encoder through every piece and ends with Finish, so
 * a blank run or a line that is cut between two calls has to be carried by the encoder itself.
 */
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "veltran/tab_encoder.h"

namespace {

// Encodes `text` handed over in pieces of the given sizes (cycled), as the copy loop does.
std::string EncodeInPieces(const std::string& text, std::int16_t tabSize, const std::vector<std::size_t>& sizes) {
  veltran::TabEncoder encoder(tabSize);
  std::string result;
  std::vector<unsigned char> out;
  std::size_t at = 0;
  for (std::size_t i = 0; at < text.size(); ++i) {
    const std::size_t size = std::min(sizes[i % sizes.size()], text.size() - at);
    // Output can be longer than the piece that yields it, because blanks from earlier pieces may
    // come out now; kSlack is the room for that.
    out.resize(size + veltran::TabEncoder::kSlack);
    const std::size_t written =
        encoder.Encode(reinterpret_cast<const unsigned char*>(text.data()) + at, size, out.data());
    result.append(reinterpret_cast<const char*>(out.data()), written);
    at += size;
  }
  out.resize(veltran::TabEncoder::kSlack);
  const std::size_t written = encoder.Finish(out.data());
  result.append(reinterpret_cast<const char*>(out.data()), written);
  return result;
}

// Where the input is cut into pieces never changes the output.
TEST(ChunkingTest, PiecesGiveTheSameOutputAsTheWhole) {
  std::mt19937 random(7);
  const std::string pieces[] = {" ", " ", " ", "         ", "\t", "\n", "ab", "'", "\"", "x"};
  std::string text;
  while (text.size() < 20000) text += pieces[random() % std::size(pieces)];
  // The 40000 letters take the line past column 32767, and the closing 23 blanks have nothing
  // after them, so they test Finish.
  text += std::string(40000, 'y') + "       z" + std::string(23, ' ');

  for (std::int16_t tabSize : {2, 7, 8, 16}) {
    SCOPED_TRACE(tabSize);
    const std::string whole = EncodeInPieces(text, tabSize, {text.size()});
    for (const std::vector<std::size_t>& sizes :
         {std::vector<std::size_t>{1}, {2, 3}, {7, 1, 16}, {4093}, {32767, 1, 5}}) {
      EXPECT_TRUE(EncodeInPieces(text, tabSize, sizes) == whole);
    }
  }
}

}  // namespace

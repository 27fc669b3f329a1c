/*
 * Turns help sources into one binary help database, or into marked plain text when that option is
 * set. CompileFiles parses the files in order into a single HelpSource and passes it to
 * CompileHelp, which expands each topic to line records, replaces keywords and then applies the
 * Huffman code if wanted. The keyword table and the code are both built from all topics, so each
 * pass must finish before the next starts. Sizes are checked and offsets fixed before the first
 * byte of the database is written. A failure returns false with file, line and message in the
 * error.
 */
#include "tools/vantohelp/help_compiler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "tools/vantohelp/huffman_code.h"
#include "tools/vantohelp/keyword_table.h"
#include "tools/vantohelp/line_records.h"
#include "tools/vantohelp/source_parser.h"
#include "tools/vantohelp/symbol_encoder.h"

namespace vantohelp {
namespace {

// Eight 16-bit words, the 14-byte name, a 32-bit word and nine 32-bit offsets: 16 + 14 + 4 + 36 =
// 70. It must change with the header fields, as all offsets are counted from it.
constexpr std::size_t kHeaderSize = 70;
constexpr std::size_t kSectionLimit = 0xFFFF;
constexpr std::uint32_t kMarkedLimit = 4u * 0x10000;

// Low byte first: 0x1234 becomes 34 12. Higher bits are dropped silently, so ranges need their own
// checks.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

bool TopicError(const HelpTopic& t, const std::string& message, SourceError& error) {
  error = SourceError{t.file, t.sourceLine, message};
  return false;
}

bool CompileMarked(const HelpSource& source, std::vector<std::uint8_t>& out, SourceError& error) {
  for (const HelpTopic& t : source.topics) {
    // Tests where the topic starts, so the last one may run past the limit.
    if (out.size() >= kMarkedLimit) return TopicError(t, "marked text topics must start below 256 KB", error);
    std::string text = ">>" + t.names[0] + "\r\n";
    for (const HelpLine& l : t.lines)
      text += (l.control ? std::string(1, kControlCharacter) : std::string()) + l.text + "\r\n";
    if (text.size() > 65524) return TopicError(t, "topic longer than 65,524 bytes", error);
    out.insert(out.end(), text.begin(), text.end());
  }
  return true;
}

}  // namespace

bool CompileHelp(const HelpSource& source, const CompileOptions& options, std::vector<std::uint8_t>& out,
                 SourceError& error) {
  out.clear();
  if (!CheckSource(source, error)) return false;
  if (options.marked) return CompileMarked(source, out, error);

  std::size_t topicCount = source.topics.size();
  std::vector<std::vector<std::uint8_t>> expanded(topicCount);
  std::vector<std::vector<bool>> isText(topicCount);
  KeywordCounter counter;
  for (std::size_t t = 0; t < topicCount; ++t) {
    EncodeLineRecords(source.topics[t], expanded[t], isText[t]);
    if (expanded[t].size() > 0xFFFF) return TopicError(source.topics[t], "topic longer than 65,535 bytes", error);
    for (const HelpLine& l : source.topics[t].lines)
      counter.Add(l.control ? std::string(1, kControlCharacter) + l.text : l.text);
  }
  KeywordTable keywords = options.keywords ? counter.Choose() : KeywordTable{};

  std::vector<std::vector<std::uint8_t>> symbols(topicCount);
  std::array<std::uint64_t, 256> frequencies{};
  for (std::size_t t = 0; t < topicCount; ++t) {
    symbols[t] = EncodeSymbols(expanded[t], isText[t], keywords);
    for (std::uint8_t s : symbols[t]) ++frequencies[s];
  }
  HuffmanCode code(frequencies);
  // With an empty tree there is no code to use, so the symbols are stored as they are and the tree
  // section stays empty.
  bool huffman = options.huffman && !code.Tree().empty();

  std::vector<std::uint8_t> strings, map, keywordBytes, tree, text;
  std::vector<std::uint32_t> index;
  std::uint32_t contexts = 0;
  for (std::size_t t = 0; t < topicCount; ++t) {
    for (const std::string& n : source.topics[t].names) {
      strings.insert(strings.end(), n.begin(), n.end());
      strings.push_back(0);
      // One map entry for each name, in the order of the names: two names for topic 0 and one for
      // topic 1 give 0, 0, 1.
      Put16(map, static_cast<std::uint32_t>(t));
      ++contexts;
    }
  }
  for (const std::string& k : keywords.entries) {
    keywordBytes.push_back(static_cast<std::uint8_t>(k.size()));
    keywordBytes.insert(keywordBytes.end(), k.begin(), k.end());
  }
  if (huffman)
    for (std::uint16_t w : code.Tree()) Put16(tree, w);

  std::vector<std::size_t> recordStarts;
  for (std::size_t t = 0; t < topicCount; ++t) {
    std::vector<std::uint8_t> record;
    // This is the length before keyword replacement and Huffman coding, not the number of bytes
    // that follow.
    Put16(record, static_cast<std::uint32_t>(expanded[t].size()));
    if (huffman)
      code.Encode(symbols[t], record);
    else
      record.insert(record.end(), symbols[t].begin(), symbols[t].end());
    if (record.size() > 0xFFFF) return TopicError(source.topics[t], "compressed topic longer than 65,535 bytes", error);
    recordStarts.push_back(text.size());
    text.insert(text.end(), record.begin(), record.end());
  }

  // Map entries were already cut to 16 bits above, but nothing has gone into the output yet, so a
  // count that is too large still fails in time.
  if (topicCount > 0x7FFF || contexts > 0x7FFF)
    return TopicError(source.topics.back(), "more than 32,767 topics or topic names", error);
  // The extra entry marks the end of the last record, so a record's length is the next entry minus
  // its own. The section limit allows 16,382 topics: 4 x 16,383 = 65,532.
  std::size_t indexSize = 4 * (topicCount + 1);
  struct Piece {
    const std::vector<std::uint8_t>* bytes;
    std::size_t size;
    const char* what;
  };
  Piece pieces[] = {{nullptr, indexSize, "topic index"}, {&strings, strings.size(), "topic names"},
                    {&map, map.size(), "context map"},   {&keywordBytes, keywordBytes.size(), "keyword table"},
                    {&tree, tree.size(), "Huffman tree"}};
  for (const Piece& p : pieces)
    if (p.size > kSectionLimit)
      return TopicError(source.topics.back(), std::string("the ") + p.what + " is larger than 65,535 bytes", error);

  // Slots 0 to 4 are the pieces, 5 is the text and 8 the total size; 6, 7 and the slots of empty
  // pieces stay 0. With 3 topics the index starts at 70 and takes 16 bytes, so the names start at
  // 86.
  std::uint32_t offsets[9] = {};
  std::uint32_t at = kHeaderSize;
  for (int k = 0; k < 5; ++k) {
    if (pieces[k].size == 0) continue;
    offsets[k] = at;
    at += static_cast<std::uint32_t>(pieces[k].size);
  }
  offsets[5] = at;
  at += static_cast<std::uint32_t>(text.size());
  offsets[8] = at;

  out.reserve(at);
  Put16(out, 0x4E4C);
  Put16(out, 2);
  Put16(out, source.caseSensitive ? 1 : 0);
  Put16(out, static_cast<std::uint8_t>(kControlCharacter));
  Put16(out, static_cast<std::uint32_t>(topicCount));
  Put16(out, contexts);
  Put16(out, 76);
  Put16(out, 0);
  // A longer name is cut and a shorter one padded with zeros; a name of 14 characters has no final
  // zero.
  for (std::size_t i = 0; i < 14; ++i)
    out.push_back(i < source.databaseName.size() ? static_cast<std::uint8_t>(source.databaseName[i]) : 0);
  Put32(out, 0);
  for (std::uint32_t o : offsets) Put32(out, o);
  // Entries are positions in the whole output, not in the text section; the last one equals the
  // total size.
  for (std::size_t t = 0; t <= topicCount; ++t)
    Put32(out, offsets[5] + static_cast<std::uint32_t>(t < topicCount ? recordStarts[t] : text.size()));
  // Starts at 1 because the index, piece 0, was just written and has no byte vector. The order
  // must match the offsets above.
  for (int k = 1; k < 5; ++k) out.insert(out.end(), pieces[k].bytes->begin(), pieces[k].bytes->end());
  out.insert(out.end(), text.begin(), text.end());
  return true;
}

bool CompileFiles(const std::vector<std::string>& files, const CompileOptions& options,
                  std::vector<std::uint8_t>& out, SourceError& error) {
  HelpSource source;
  for (const std::string& f : files) {
    // Binary mode hands the parser the line ends as they are in the file.
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      error = SourceError{f, 0, "cannot read the file"};
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseSource(f, text.str(), source, error)) return false;
  }
  return CompileHelp(source, options, out, error);
}

}  // namespace vantohelp

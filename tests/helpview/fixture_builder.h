/*
 * Builds help file images in memory and writes them to a temporary directory, so that reader tests
 * control the exact bytes. Line makes a line record, PlainRecord escapes it and adds the count,
 * and Database::Build joins such records with names, map, keywords and tree, working out the
 * header offsets itself. Values are stored low byte first throughout.
 */
#pragma once
// Byte-level help file fixtures, written without the help compiler.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

// Keeps only the low 16 bits: 0x4E4C is stored as 4C 4E, the letters "LN".
inline void Add16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Add32(Bytes& b, std::uint32_t v) {
  Add16(b, v & 0xFFFF);
  Add16(b, v >> 16);
}
inline void AddText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// A reference carries either a name or a number; the number counts only while the name is empty.
struct XRef {
  std::uint8_t first, last;
  std::string name;  // empty: number
  std::uint16_t number = 0;
};

// One byte-coded line record: text, run pairs (attribute, count), cross-references.
inline Bytes Line(const std::string& text, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& runs = {},
                  const std::vector<XRef>& refs = {}, bool terminateRuns = false) {
  Bytes area;
  for (auto [a, n] : runs) {
    area.push_back(a);
    area.push_back(n);
  }
  // The 0xFF ends the run pairs, so that a reader can tell where the references start. Without
  // references it is left out unless asked for.
  if (!refs.empty() || terminateRuns) area.push_back(0xFF);
  for (const XRef& x : refs) {
    area.push_back(x.first);
    area.push_back(x.last);
    if (x.name.empty()) {
      // A zero where the name would start marks a numeric reference; a named one ends with its
      // zero instead.
      area.push_back(0);
      Add16(area, x.number);
    } else {
      AddText(area, x.name);
      area.push_back(0);
    }
  }
  Bytes b;
  // The length byte counts itself, and the area size below counts its own two bytes. Line("one")
  // gives 04 6F 6E 65 02 00. Text may have at most 254 characters.
  b.push_back(static_cast<std::uint8_t>(text.size() + 1));
  AddText(b, text);
  Add16(b, static_cast<std::uint32_t>(area.size() + 2));
  b.insert(b.end(), area.begin(), area.end());
  return b;
}

// A record stored without Huffman code: the count L and the symbols as bytes.
inline Bytes Record(const Bytes& symbols, std::uint16_t length) {
  // The count is not checked against the symbols, so a test can make records that end early or run
  // over.
  Bytes r;
  Add16(r, length);
  for (std::uint8_t s : symbols) r.push_back(s);
  return r;
}

// Plain text bytes as a record (bytes 0x10 to 0x1A escaped).
inline Bytes PlainRecord(const Bytes& text) {
  Bytes s;
  for (std::uint8_t c : text) {
    // Unescaped, these values would be read as control symbols. A line of 15 characters has the
    // length byte 0x10, stored as 1A 10, yet the record's count takes it as one byte.
    if (c >= 0x10 && c <= 0x1A) s.push_back(0x1A);
    s.push_back(c);
  }
  return Record(s, static_cast<std::uint16_t>(text.size()));
}

// A compressed database, laid out as header, index, strings, map, keywords, tree, text.
struct Database {
  std::uint16_t signature = 0x4E4C;
  std::uint16_t version = 2;
  std::uint16_t flags = 0;
  std::uint8_t control = '>';
  std::uint16_t predefined = 0;
  std::string name;
  std::vector<std::string> contexts;
  std::vector<std::uint16_t> map;  // topic of each context number
  std::vector<Bytes> records;
  Bytes keywords;              // the section's bytes: length byte and text per entry
  std::vector<std::uint16_t> tree;  // empty: no Huffman tree
  // 0xFFFF stands for the true number of records; any other value goes into the header as it is.
  std::uint16_t topicCountOverride = 0xFFFF;

  Bytes Build() const {
    Bytes strings, mapBytes, treeBytes, text;
    for (const std::string& c : contexts) {
      AddText(strings, c);
      strings.push_back(0);
    }
    for (std::uint16_t t : map) Add16(mapBytes, t);
    for (std::uint16_t w : tree) Add16(treeBytes, w);
    std::vector<std::uint32_t> starts;
    for (const Bytes& r : records) {
      starts.push_back(static_cast<std::uint32_t>(text.size()));
      text.insert(text.end(), r.begin(), r.end());
    }
    // One more start than there are records, so the last record's end can be found like the
    // others'.
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    std::uint32_t sizes[5] = {static_cast<std::uint32_t>(4 * starts.size()), static_cast<std::uint32_t>(strings.size()),
                         static_cast<std::uint32_t>(mapBytes.size()), static_cast<std::uint32_t>(keywords.size()),
                         static_cast<std::uint32_t>(treeBytes.size())};
    std::uint32_t offsets[9] = {};
    // The header takes 70 bytes: eight 16-bit fields, 14 for the name, one 32-bit field and nine
    // 32-bit offsets.
    std::uint32_t at = 70;
    for (int k = 0; k < 5; ++k) {
      // An empty section keeps offset 0, which marks it as absent.
      if (sizes[k] == 0) continue;
      offsets[k] = at;
      at += sizes[k];
    }
    offsets[5] = at;
    at += static_cast<std::uint32_t>(text.size());
    // The last offset is the size of the whole image, where an appended database would start.
    offsets[8] = at;
    Bytes b;
    Add16(b, signature);
    Add16(b, version);
    Add16(b, flags);
    Add16(b, control);
    Add16(b, topicCountOverride != 0xFFFF ? topicCountOverride : static_cast<std::uint32_t>(records.size()));
    Add16(b, static_cast<std::uint32_t>(contexts.size()));
    Add16(b, 76);
    Add16(b, predefined);
    for (std::size_t i = 0; i < 14; ++i) b.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    Add32(b, 0);
    for (std::uint32_t o : offsets) Add32(b, o);
    // Index entries count from the start of the image, not from the start of the text.
    for (std::uint32_t s : starts) Add32(b, offsets[5] + s);
    b.insert(b.end(), strings.begin(), strings.end());
    b.insert(b.end(), mapBytes.begin(), mapBytes.end());
    b.insert(b.end(), keywords.begin(), keywords.end());
    b.insert(b.end(), treeBytes.begin(), treeBytes.end());
    b.insert(b.end(), text.begin(), text.end());
    return b;
  }
};

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable string. If it fails, the
    // path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantohelp.XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempDir() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const Bytes& bytes) const;
  std::string Write(const std::string& name, const std::string& text) const {
    return Write(name, Bytes(text.begin(), text.end()));
  }

 private:
  std::string path_;
};

}  // namespace fixture

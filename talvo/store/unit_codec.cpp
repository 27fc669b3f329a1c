// Numbers are written as base-128 varints, texts and lists with their length first. Reading
// and writing go through the same field lists (Fields), so they cannot disagree.
#include "talvo/store/unit_codec.h"

#include "talvo/store/last_run.h"

#include <zlib.h>

#include <type_traits>

namespace talvo {
namespace {

class Writer {
 public:
  std::string bytes;
  bool ok = true;
  void Number(std::uint64_t n) {
    while (n >= 0x80) {
      bytes += static_cast<char>((n & 0x7f) | 0x80);
      n >>= 7;
    }
    bytes += static_cast<char>(n);
  }
  void Value(std::string& text) {
    Number(text.size());
    bytes += text;
  }
  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  void Value(T& n) {
    Number(static_cast<std::uint64_t>(n));
  }
  template <class T>
  void List(std::vector<T>& items);
};

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool ok = true;
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::uint64_t Number() {
    std::uint64_t n = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) break;
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return n;
    }
    ok = false;
    return 0;
  }
  void Value(std::string& text) {
    const std::uint64_t size = Number();
    if (!ok || size > bytes_.size() - at_) {
      ok = false;
      return;
    }
    text.assign(bytes_, at_, size);
    at_ += size;
  }
  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  void Value(T& n) {
    n = static_cast<T>(Number());
  }
  template <class T>
  void List(std::vector<T>& items);
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

template <class C, class... T>
void All(C& c, T&... values) {
  (c.Value(values), ...);
}

template <class C> void Fields(C& c, UnitPlace& p) { All(c, p.file, p.line); }
template <class C> void Fields(C& c, FunctionMetrics& m) {
  All(c, m.lines, m.codeLines, m.commentLines, m.blankLines, m.pathComplexity, m.logicOperators, m.nesting,
      m.parameters, m.statements);
}
// The parts of a definition's details and of a source's structure that the disk-based variant
// keeps out of memory (model_parts.h).
template <class C> void PartFields(C& c, FunctionDetails& d) {
  All(c, d.signature, d.comment);
  c.List(d.parameters);
}
template <class C> void PartFields(C& c, SourceStructure& s) {
  c.List(s.constructs);
  c.List(s.skipped);
  c.List(s.expansions);
}
template <class C> void Fields(C& c, FunctionDetails& d) {
  Fields(c, d.metrics);
  All(c, d.firstLine);
  PartFields(c, d);
}
template <class C> void Fields(C& c, UnitFunction& f) {
  All(c, f.key, f.name, f.kind, f.isStatic, f.defined, f.endLine);
  Fields(c, f.place);
  c.List(f.declarations);
  Fields(c, f.details);
}
template <class C> void Fields(C& c, UnitCall& call) {
  All(c, call.callerKey, call.calleeKey, call.kind);
  Fields(c, call.place);
}
template <class C> void Fields(C& c, Construct& k) { All(c, k.line, k.endLine, k.kind, k.depth, k.targetDepth); }
template <class C> void Fields(C& c, LineRange& r) { All(c, r.first, r.last); }
template <class C> void Fields(C& c, MacroUse& m) { All(c, m.line, m.text); }
template <class C> void Fields(C& c, SourceStructure& s) {
  All(c, s.isSource, s.lines.lines, s.lines.codeLines, s.lines.commentLines, s.lines.blankLines);
  PartFields(c, s);
}
// A part kept alone carries a tag of its own, so that one is never read as the other.
template <class C, class Part> void Tagged(C& c, Part& part, std::uint8_t tag) {
  std::uint8_t read = tag;
  c.Value(read);
  c.ok = c.ok && read == tag;
  PartFields(c, part);
}
template <class C> void Fields(C& c, UnitIdentifier& i) {
  All(c, i.key, i.name, i.kind, i.type, i.owner, i.functionKey);
  Fields(c, i.place);
}
template <class C> void Fields(C& c, UnitReference& r) {
  All(c, r.identifierKey, r.functionKey, r.access);
  Fields(c, r.place);
}
template <class C> void Fields(C& c, UnitBase& b) { All(c, b.key, b.name, b.isVirtual, b.access); }
template <class C> void Fields(C& c, UnitClass& k) {
  All(c, k.key, k.name, k.isStruct);
  Fields(c, k.place);
  c.List(k.bases);
}
template <class C> void Fields(C& c, UnitModel& u) {
  c.Value(u.source);
  c.List(u.functions);
  c.List(u.calls);
  Fields(c, u.structure);
  c.List(u.identifiers);
  c.List(u.references);
  c.List(u.classes);
}

// The record of the last run, but for its summary (last_run.h).
template <class C> void Fields(C& c, LastRun::Source& s) {
  All(c, s.name, s.source, s.notice);
  c.List(s.warnings);
}
template <class C> void Fields(C& c, std::pair<std::string, FileStamp>& output) {
  All(c, output.first, output.second.size, output.second.mtime, output.second.ctime, output.second.inode);
}
template <class C> void Fields(C& c, std::pair<std::string, std::string>& file) { All(c, file.first, file.second); }
template <class C> void RecordFields(C& c, LastRun& last) {
  c.List(last.sources);
  c.List(last.lateWarnings);
  c.List(last.outputs);
  c.List(last.files);
}

template <class C, class T> void Item(C& c, T& item) {
  if constexpr (std::is_same_v<T, std::string>) {
    c.Value(item);
  } else {
    Fields(c, item);
  }
}

template <class T>
void Writer::List(std::vector<T>& items) {
  Number(items.size());
  for (T& item : items) Item(*this, item);
}

template <class T>
void Reader::List(std::vector<T>& items) {
  const std::uint64_t size = Number();
  // Every item takes at least one byte: a longer list is not what was written.
  if (!ok || size > Left()) {
    ok = false;
    return;
  }
  items.resize(size);
  for (T& item : items) {
    Item(*this, item);
    if (!ok) return;
  }
}

// Raised whenever a field is added, so that units saved before are not read wrongly.
constexpr std::uint64_t kCodecVersion = 1;

}  // namespace

// The encoded unit is deflated (a unit read with its headers holds every name they declare,
// which repeats much): its length as a varint, then zlib's stream.
std::string EncodeUnit(const UnitModel& unit) {
  Writer w;
  w.Number(kCodecVersion);
  Fields(w, const_cast<UnitModel&>(unit));  // the writer only reads
  Writer out;
  out.Number(w.bytes.size());
  uLongf size = compressBound(static_cast<uLong>(w.bytes.size()));
  const std::size_t head = out.bytes.size();
  out.bytes.resize(head + size);
  if (compress2(reinterpret_cast<Bytef*>(out.bytes.data() + head), &size,
                reinterpret_cast<const Bytef*>(w.bytes.data()), static_cast<uLong>(w.bytes.size()), 1) != Z_OK) {
    return std::string();
  }
  out.bytes.resize(head + size);
  return std::move(out.bytes);
}

bool DecodeUnit(const std::string& stored, UnitModel& unit) {
  Reader sizes(stored);
  const std::uint64_t length = sizes.Number();
  // A deflated stream is at most about a thousand times shorter than what it holds.
  if (!sizes.ok || length > 1024 * static_cast<std::uint64_t>(stored.size())) return false;
  std::string bytes(length, '\0');
  uLongf size = static_cast<uLongf>(length);
  const std::size_t head = stored.size() - sizes.Left();
  if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(stored.data() + head),
                 static_cast<uLong>(stored.size() - head)) != Z_OK ||
      size != length) {
    return false;
  }
  Reader r(bytes);
  if (r.Number() != kCodecVersion) return false;
  UnitModel read;
  Fields(r, read);
  if (!r.ok || !r.AtEnd()) return false;
  unit = std::move(read);
  return true;
}

namespace {

template <class Part>
std::string EncodeTagged(const Part& part, std::uint8_t tag) {
  Writer w;
  Tagged(w, const_cast<Part&>(part), tag);  // the writer only reads
  return std::move(w.bytes);
}

template <class Part>
bool DecodeTagged(const std::string& bytes, Part& part, std::uint8_t tag) {
  Reader r(bytes);
  Tagged(r, part, tag);
  return r.ok && r.AtEnd();
}

}  // namespace

std::string EncodePart(const SourceStructure& structure) { return EncodeTagged(structure, 'S'); }

std::string EncodePart(const FunctionDetails& details) { return EncodeTagged(details, 'D'); }

bool DecodePart(const std::string& bytes, SourceStructure& structure) { return DecodeTagged(bytes, structure, 'S'); }

bool DecodePart(const std::string& bytes, FunctionDetails& details) { return DecodeTagged(bytes, details, 'D'); }

std::string EncodeRecord(const LastRun& last) {
  Writer w;
  w.Number(kCodecVersion);
  RecordFields(w, const_cast<LastRun&>(last));  // the writer only reads
  return std::move(w.bytes);
}

bool DecodeRecord(const std::string& bytes, LastRun& last) {
  Reader r(bytes);
  if (r.Number() != kCodecVersion) return false;
  RecordFields(r, last);
  return r.ok && r.AtEnd();
}

}  // namespace talvo

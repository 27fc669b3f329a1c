#include "talvo/store/table_segments.h"

#include <charconv>
#include <map>
#include <unordered_map>
#include <vector>

#include "talvo/store/file_hashes.h"

namespace talvo {
namespace {

// Hashes the values (with their kinds) in the order they come.
class Digest : public RowValues {
 public:
  void Text(const std::string& text) override { hash_ = HashBytes(HashBytes(HashBytes(hash_, "t"), text), "\x1f"); }
  void Number(std::int64_t number) override {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    hash_ = HashBytes(HashBytes(HashBytes(hash_, "n"), std::string_view(digits, static_cast<std::size_t>(end - digits))), "\x1f");
  }
  void Null() override { hash_ = HashBytes(hash_, "z\x1f"); }
  void EndRow() { hash_ = HashBytes(hash_, "\x1e"); }
  std::string Hex() const { return HexHash(hash_); }

 private:
  std::uint64_t hash_ = kHashStart;
};

// Binds the values to the INSERT's parameters in the order they come.
class Binder : public RowValues {
 public:
  explicit Binder(SqlStatement& insert) : insert_(insert) {}
  void Start() { column_ = 0; }
  void Text(const std::string& text) override { insert_.Bind(++column_, text); }
  void Number(std::int64_t number) override { insert_.Bind(++column_, number); }
  void Null() override { insert_.BindNull(++column_); }

 private:
  SqlStatement& insert_;
  int column_ = 0;
};

struct Stored {
  std::string digest;
  std::int64_t first = 0, last = -1;  // row ids; none when last < first
};

}  // namespace

bool WriteSegments(SqlDatabase& db, const TableRows& rows) {
  // The segments in the order their first rows come, with their rows in order.
  std::vector<const std::string*> names;
  std::vector<std::vector<std::size_t>> members;
  {
    std::unordered_map<const std::string*, std::size_t> index;
    for (std::size_t i = 0; i < rows.count; ++i) {
      const std::string* name = &rows.segment(i);
      const auto [it, added] = index.try_emplace(name, names.size());
      if (added) {
        names.push_back(name);
        members.emplace_back();
      }
      members[it->second].push_back(i);
    }
  }
  std::map<std::string, Stored> stored;
  std::int64_t covered = 0;
  {
    SqlStatement read(db, "SELECT segment, digest, first, last FROM model_segments WHERE tbl = ?");
    read.Bind(1, std::string(rows.table));
    while (read.Step()) {
      Stored& s = stored[read.Text(0)];
      s = {read.Text(1), read.Number(2), read.Number(3)};
      covered += s.last - s.first + 1;
    }
  }
  if (!db.Error().empty()) return false;
  const std::string table = rows.table;
  // Rows no segment accounts for (a database made before segments, or one changed by hand):
  // the table is written anew.
  if (db.Number("SELECT count(*) FROM " + table) != covered) {
    if (!db.Execute("DELETE FROM " + table + "; DELETE FROM model_segments WHERE tbl = '" + table + "'")) return false;
    stored.clear();
  }
  std::vector<std::string> digests(names.size());
  for (std::size_t s = 0; s < names.size(); ++s) {
    Digest digest;
    for (const std::size_t i : members[s]) {
      rows.row(i, digest);
      digest.EndRow();
    }
    digests[s] = digest.Hex();
  }
  // Segments gone or changed lose their rows first, so that a segment's new rows, added after
  // every row there is, take a range of ids of their own.
  std::map<std::string, std::size_t> wanted;
  for (std::size_t s = 0; s < names.size(); ++s) wanted.emplace(*names[s], s);
  SqlStatement dropRows(db, ("DELETE FROM " + table + " WHERE rowid BETWEEN ? AND ?").c_str());
  SqlStatement dropSegment(db, "DELETE FROM model_segments WHERE tbl = ? AND segment = ?");
  for (auto it = stored.begin(); it != stored.end();) {
    const auto w = wanted.find(it->first);
    if (w != wanted.end() && digests[w->second] == it->second.digest) {
      ++it;
      continue;
    }
    if (!dropRows.Bind(1, it->second.first).Bind(2, it->second.last).Run() ||
        !dropSegment.Bind(1, table).Bind(2, it->first).Run()) {
      return false;
    }
    it = stored.erase(it);
  }
  SqlStatement insert(db, rows.insert);
  SqlStatement keep(db, "INSERT INTO model_segments(tbl, segment, digest, first, last) VALUES(?, ?, ?, ?, ?)");
  Binder binder(insert);
  for (std::size_t s = 0; s < names.size(); ++s) {
    if (stored.count(*names[s]) != 0) continue;
    std::int64_t first = 0, last = -1;
    for (const std::size_t i : members[s]) {
      binder.Start();
      rows.row(i, binder);
      if (!insert.Run()) return false;
      last = sqlite3_last_insert_rowid(db.Handle());
      if (i == members[s].front()) first = last;
    }
    if (!keep.Bind(1, table).Bind(2, *names[s]).Bind(3, digests[s]).Bind(4, first).Bind(5, last).Run()) return false;
  }
  return db.Error().empty();
}

}  // namespace talvo

#include "talvo/store/table_segments.h"

#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "talvo/store/file_hashes.h"

namespace talvo {
namespace {

// Hashes a segment's values in the order they come: it only tells whether the segment
// changed, and is taken over every row.
class Digest : public RowValues {
 public:
  void Text(std::string_view text) override { words_.Text(text); }
  void Number(std::int64_t number) override { words_.Number(number); }
  void Null() override { words_.Null(); }
  void EndRow() { words_.EndRow(); }
  std::string Hex() const { return HexHash(words_.Value()); }

 private:
  WordDigest words_;
};

// Binds the values to the INSERT's parameters in the order they come, and takes them into a
// digest too when one is given.
class Binder : public RowValues {
 public:
  explicit Binder(SqlStatement& insert) : insert_(insert) {}
  void Start(Digest* digest) {
    column_ = 0;
    digest_ = digest;
  }
  void Text(std::string_view text) override {
    insert_.BindUnowned(++column_, text);
    if (digest_ != nullptr) digest_->Text(text);
  }
  void Number(std::int64_t number) override {
    insert_.Bind(++column_, number);
    if (digest_ != nullptr) digest_->Number(number);
  }
  void Null() override {
    insert_.BindNull(++column_);
    if (digest_ != nullptr) digest_->Null();
  }

 private:
  SqlStatement& insert_;
  int column_ = 0;
  Digest* digest_ = nullptr;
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
  // Digests of the segments stored before, to tell whether they changed; those of new segments
  // are taken as their rows are written.
  std::vector<std::string> digests(names.size());
  for (std::size_t s = 0; s < names.size(); ++s) {
    if (stored.count(*names[s]) == 0) continue;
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
    Digest digest;
    for (const std::size_t i : members[s]) {
      binder.Start(&digest);
      rows.row(i, binder);
      digest.EndRow();
      if (!insert.Run()) return false;
      last = sqlite3_last_insert_rowid(db.Handle());
      if (i == members[s].front()) first = last;
    }
    if (!keep.Bind(1, table).Bind(2, *names[s]).Bind(3, digest.Hex()).Bind(4, first).Bind(5, last).Run()) return false;
  }
  return db.Error().empty();
}

}  // namespace talvo

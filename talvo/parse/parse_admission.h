// Which source a parse worker takes next, and when: parses start while what the parses running
// are expected to take adds up to no more than an allowance, so that memory is bounded before a
// parse starts rather than noticed once it has grown. A source's parse costs what its headers
// cost far more than what its own size says (a 20 KB source whose folder's headers it includes
// takes 20 MB, a 1.7 MB table 25 MB), so the cost is learned as sources are parsed, folder by
// folder: sources of one folder include the same headers. Each folder's sources are taken
// largest first, so that what its first one takes is what the others take at most.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

class ParseAdmission {
 public:
  // `allowance`: the bytes the parses running may be expected to take together. `sizes`: each
  // source's size in bytes, when known (empty: each is looked up).
  ParseAdmission(const std::vector<std::string>& sources, std::size_t allowance,
                 std::vector<std::size_t> sizes = {});
  // `over()` tells how many bytes the process holds now beyond what it should (0 when within):
  // that much less of the allowance is left for parses to start, so that memory the estimates
  // missed holds up new parses until enough of it is freed (one parse still always may run).
  void WatchOver(std::function<std::size_t()> over) { over_ = std::move(over); }

  // The next source to parse, once it may start; nothing when every source has been handed out.
  // One parse always may: a source that costs more than the whole allowance runs alone.
  std::optional<std::size_t> Next();
  // The next source if it may start now; nothing otherwise, or when every one is handed out
  // (Left() tells which).
  std::optional<std::size_t> TryNext();
  bool Left() const;
  // Source `i`, handed out by Next, is done with; it was seen to take `cost` bytes.
  void Finished(std::size_t i, std::size_t cost);

  // What source `i` is expected to take now.
  std::size_t Estimate(std::size_t i) const;

  // What a parse takes from what libclang tells of its translation unit: the unit's own
  // account leaves out the compiler's working memory, the file buffers and the model read from
  // the unit. The process grows by about three times that while a unit is parsed alone (a
  // kernel source with its headers: 33 MB told, 107 MB grown; a small one without: 3.5 and
  // 11 MB), by less for a few units of long macro expansions (106 and 103 MB).
  static std::size_t CostOf(std::size_t libclangBytes) { return 3 * libclangBytes; }

 private:
  struct Folder {
    std::size_t recent = 0;  // the most its sources took of late; 0: none parsed yet
    bool probing = false;    // its first source is being parsed
  };
  std::size_t EstimateLocked(std::size_t i) const;
  std::optional<std::size_t> TakeLocked();

  const std::size_t allowance_;
  std::function<std::size_t()> over_;
  std::vector<std::size_t> order_;     // the sources in the order they are taken
  std::vector<std::size_t> folderOf_;  // per source
  std::vector<std::size_t> size_;      // per source
  std::vector<Folder> folders_;
  std::vector<std::size_t> admitted_;  // per source: its estimate while it runs
  std::vector<bool> taken_;            // per place in order_
  std::size_t first_ = 0;              // no place before it waits
  std::size_t running_ = 0, expected_ = 0;
  std::size_t seenCost_ = 0, seenSize_ = 0, seen_ = 0;  // of the sources finished
  mutable std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace talvo

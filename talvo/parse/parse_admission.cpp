#include "talvo/parse/parse_admission.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>

namespace talvo {
namespace {

// How far past the first source waiting a worker looks for one it may start while that one's
// folder has its first source parsed.
constexpr std::size_t kLookAhead = 512;

std::string FolderOf(const std::string& source) {
  const std::size_t slash = source.find_last_of('/');
  return slash == std::string::npos ? std::string() : source.substr(0, slash);
}

}  // namespace

ParseAdmission::ParseAdmission(const std::vector<std::string>& sources, std::size_t allowance,
                               std::vector<std::size_t> sizes)
    : allowance_(std::max<std::size_t>(allowance, 1)), folderOf_(sources.size()), size_(std::move(sizes)),
      admitted_(sources.size()), taken_(sources.size()) {
  if (size_.size() != sources.size()) {
    size_.assign(sources.size(), 0);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      struct stat status;
      if (stat(sources[i].c_str(), &status) == 0) size_[i] = static_cast<std::size_t>(status.st_size);
    }
  }
  std::unordered_map<std::string, std::size_t> numbers;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    folderOf_[i] = numbers.try_emplace(FolderOf(sources[i]), numbers.size()).first->second;
  }
  folders_.resize(numbers.size());
  // The folders in the order their first sources come, each one's sources largest first.
  order_.resize(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    if (folderOf_[a] != folderOf_[b]) return folderOf_[a] < folderOf_[b];
    return size_[a] > size_[b];
  });
}

std::size_t ParseAdmission::EstimateLocked(std::size_t i) const {
  const Folder& folder = folders_[folderOf_[i]];
  if (folder.recent > 0) return folder.recent;
  // A folder not seen yet: before any source has finished, the whole allowance, so that the
  // first one shows what sources cost here; then twice what a source has taken on average, or
  // what the sources took per byte, if this one is larger than most.
  if (seen_ == 0) return allowance_;
  const double perByte = static_cast<double>(seenCost_) / static_cast<double>(std::max<std::size_t>(seenSize_, 1));
  return std::max({2 * (seenCost_ / seen_), static_cast<std::size_t>(perByte * static_cast<double>(size_[i])),
                   std::size_t{1}});
}

std::size_t ParseAdmission::Estimate(std::size_t i) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return EstimateLocked(i);
}

std::optional<std::size_t> ParseAdmission::TakeLocked() {
  while (first_ < taken_.size() && taken_[first_]) ++first_;
  // The first source that need not wait for its folder's first one; if it does not fit beside
  // those running, nothing after it starts either, so that it is not passed over for good by
  // smaller ones.
  std::size_t looked = 0;
  const std::size_t over = running_ > 0 && over_ ? over_() : 0;
  for (std::size_t place = first_; place < taken_.size() && looked < kLookAhead; ++place) {
    if (taken_[place]) continue;
    ++looked;
    const std::size_t i = order_[place];
    Folder& folder = folders_[folderOf_[i]];
    if (folder.recent == 0 && folder.probing) continue;
    const std::size_t estimate = EstimateLocked(i);
    if (running_ > 0 && expected_ + estimate + over > allowance_) break;
    taken_[place] = true;
    admitted_[i] = estimate;
    expected_ += estimate;
    ++running_;
    folder.probing = folder.recent == 0;
    return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> ParseAdmission::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (const std::optional<std::size_t> i = TakeLocked()) return i;
    if (first_ == taken_.size()) return std::nullopt;
    changed_.wait(lock);
  }
}

std::optional<std::size_t> ParseAdmission::TryNext() {
  std::lock_guard<std::mutex> lock(mutex_);
  return TakeLocked();
}

bool ParseAdmission::Left() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::find(taken_.begin() + static_cast<std::ptrdiff_t>(first_), taken_.end(), false) != taken_.end();
}

void ParseAdmission::Finished(std::size_t i, std::size_t cost) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    expected_ -= admitted_[i];
    admitted_[i] = 0;
    --running_;
    // A folder's estimate follows the largest its sources took at once and smaller ones
    // slowly, so that a few small sources do not open the way to several large ones.
    Folder& folder = folders_[folderOf_[i]];
    cost = std::max<std::size_t>(cost, 1);
    folder.recent = std::max(cost, folder.recent - folder.recent / 8);
    folder.probing = false;
    ++seen_;
    seenCost_ += cost;
    seenSize_ += size_[i];
  }
  changed_.notify_all();
}

}  // namespace talvo

#include "talvo/work/memory_budget.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace talvo {

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void MemoryBudget::GiveBack() { malloc_trim(0); }

void GiveBackHeapTops() {
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

void ReturnLargeBlocksWhenFreed() {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

void MemoryBudget::Keep() {
  if (ResidentKilobytes() <= limit_.load(std::memory_order_relaxed) || !giving_.try_lock()) return;
  GiveBack();
  // What is left is in use: the next give-back waits until the process has grown by a step.
  limit_.store(std::max(budget_, ResidentKilobytes() + step_), std::memory_order_relaxed);
  giving_.unlock();
}

}  // namespace talvo

// The process's hold on its memory. glibc keeps what each thread frees for that thread's later
// use, so parse workers done with their units keep much of what they held: the disk-based
// variant gives that free memory back to the system above a budget.
#pragma once

#include <atomic>
#include <mutex>

namespace talvo {

class MemoryBudget {
 public:
  // Giving back costs every thread of the process (each gets its address map flushed), so it
  // is done seldom: above the budget, and above that again only once the process has grown by
  // `step` since it last gave back.
  MemoryBudget(long kilobytes, long stepKilobytes) : budget_(kilobytes), step_(stepKilobytes), limit_(kilobytes) {}
  // Gives free memory back when the process holds more than it may. From any thread: one at a
  // time gives back, the others go on.
  void Keep();
  // Gives free memory back now.
  static void GiveBack();
  // What the process may hold, and the step, in kilobytes.
  long Kilobytes() const { return budget_; }
  long StepKilobytes() const { return step_; }

 private:
  const long budget_, step_;
  std::atomic<long> limit_;  // what the process may hold before it gives back again
  std::mutex giving_;
};

// The memory the process holds now (resident), in kilobytes; 0 when it cannot be told.
long ResidentKilobytes();

// From now on each thread's heap gives back what is freed at its top above 1 MB, and blocks of
// 4 MB and more have memory of their own that goes back when they are freed. Otherwise the C
// library raises both thresholds (up to 64 MB) once large blocks are freed, and each parse
// worker keeps the top of its heap, tens of megabytes, for good.
void GiveBackHeapTops();

// From now on large blocks (128 KB and more) go back to the system when they are freed.
// Otherwise the C library raises its threshold for that after the first ones, and each of
// several threads that write large texts keeps its largest blocks for good: megabytes a thread.
void ReturnLargeBlocksWhenFreed();

}  // namespace talvo

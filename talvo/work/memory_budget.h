// The process's hold on its memory. glibc keeps what each thread frees for that thread's later
// use, so parse workers done with their units keep much of what they held: the disk-based
// variant gives that free memory back to the system above a budget.
#pragma once

#include <mutex>

namespace talvo {

class MemoryBudget {
 public:
  explicit MemoryBudget(long kilobytes) : budget_(kilobytes) {}
  // Gives free memory back when the process holds more than the budget. From any thread: one
  // at a time gives back, the others go on.
  void Keep();
  // Gives free memory back now.
  static void GiveBack();

 private:
  long budget_;
  std::mutex giving_;
};

// The memory the process holds now (resident), in kilobytes; 0 when it cannot be told.
long ResidentKilobytes();

// From now on large blocks (128 KB and more) go back to the system when they are freed.
// Otherwise the C library raises its threshold for that after the first ones, and each of
// several threads that write large texts keeps its largest blocks for good: megabytes a thread.
void ReturnLargeBlocksWhenFreed();

}  // namespace talvo

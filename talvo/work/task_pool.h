// A few worker threads taking tasks in turn. A task may add tasks and wait for some of them:
// while it waits, its thread runs waiting tasks itself, so that no more threads are busy than
// the pool was made with and a wait never holds up the work it waits for.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace talvo {

class TaskPool {
 public:
  // `threads` workers besides the thread that waits (0: every task runs on the waiting thread).
  explicit TaskPool(unsigned threads);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void Add(std::function<void()> task);
  // Runs waiting tasks on this thread until `done` holds (it is asked again after each task
  // anywhere in the pool ends); sleeps while there is nothing to run.
  void RunUntil(const std::function<bool()>& done);
  // The same without running tasks on this thread (which has work of its own to get back to),
  // when the pool has workers; without workers, as RunUntil.
  void WaitUntil(const std::function<bool()>& done);

 private:
  void Work();
  // Takes the first waiting task and runs it with the lock released; `ownWaits`: 1 when this
  // thread is in RunUntil itself.
  void RunFirst(std::unique_lock<std::mutex>& lock, int ownWaits);

  std::mutex mutex_;
  std::condition_variable work_;     // a task was added: one worker takes it
  std::condition_variable changed_;  // a task was added or ended: threads in RunUntil look again
  int runningUntil_ = 0;             // threads in RunUntil
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace talvo

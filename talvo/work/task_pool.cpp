/*
 * Runs queued tasks on a fixed set of threads, with the shared state guarded by one mutex. Add
 * feeds the queue; workers in Work and waiting threads in RunUntil both take from its front
 * through RunFirst, which runs the task unlocked. Idle workers and waiting threads sleep on
 * separate condition variables, and runningUntil_ tells whether the second needs a signal.
 */
#include "talvo/work/task_pool.h"

namespace talvo {

TaskPool::TaskPool(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
  // Tasks nobody waited for still run.
  for (auto& task : waiting_) task();
}

void TaskPool::Add(std::function<void()> task) {
  bool watched;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(task));
    watched = runningUntil_ > 0;
  }
  work_.notify_one();
  if (watched) changed_.notify_all();
}

void TaskPool::RunUntil(const std::function<bool()>& done) {
  std::unique_lock<std::mutex> lock(mutex_);
  ++runningUntil_;
  // Asked with mutex_ held, so done must not call Add or otherwise lock the pool.
  while (!done()) {
    if (waiting_.empty()) {
      changed_.wait(lock);
      continue;
    }
    RunFirst(lock, 1);
  }
  --runningUntil_;
}

void TaskPool::WaitUntil(const std::function<bool()>& done) {
  if (threads_.empty()) {
    RunUntil(done);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  ++runningUntil_;
  changed_.wait(lock, done);
  --runningUntil_;
}

void TaskPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // A worker leaves only once the queue is empty, so stopping still drains queued tasks.
    if (waiting_.empty()) return;
    RunFirst(lock, 0);
  }
}

void TaskPool::RunFirst(std::unique_lock<std::mutex>& lock, int ownWaits) {
  std::function<void()> task = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
  task();
  lock.lock();
  // Whoever waits in RunUntil (but this thread) looks again.
  if (runningUntil_ > ownWaits) changed_.notify_all();
}

}  // namespace talvo

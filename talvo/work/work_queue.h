// Work handed from threads that make it to one thread that takes it, in the order it was
// handed over. The queue holds at most a given number of items: a thread handing over more
// waits, so that work made faster than it is taken never piles up in memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace talvo {

template <class T>
class WorkQueue {
 public:
  explicit WorkQueue(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // Waits while the queue is full. After Close the item is dropped.
  void Push(T item) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return closed_ || items_.size() < capacity_; });
    if (closed_) return;
    items_.push_back(std::move(item));
    lock.unlock();
    ready_.notify_one();
  }

  // The next item; waits for one. Nothing once the queue is closed and empty.
  std::optional<T> Pop() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !items_.empty(); });
    if (items_.empty()) return std::nullopt;
    std::optional<T> item(std::move(items_.front()));
    items_.pop_front();
    lock.unlock();
    room_.notify_one();
    return item;
  }

  // No more items come: Pop gives what is left, then nothing.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
  }

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;  // an item came, or the queue was closed
  std::condition_variable room_;   // an item was taken, or the queue was closed
  std::deque<T> items_;
  bool closed_ = false;
};

}  // namespace talvo

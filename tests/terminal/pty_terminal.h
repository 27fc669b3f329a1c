// A pseudo-terminal for tests: the driver gets the slave side, the test reads what it writes.
// The reader thread starts with the first read, so a test may fork before it (a child forked
// while another thread runs could find a lock held forever).
#pragma once

#include <cstddef>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

class PtyTerminal {
 public:
  PtyTerminal(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) master_ = slave_ = -1;
  }
  ~PtyTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  bool Ok() const { return master_ >= 0; }
  int Slave() const { return slave_; }
  int Master() const { return master_; }

  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  void Type(const std::string& bytes) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    (void)n;
  }
  // Everything written since the last Take, once the output has been quiet for a moment.
  std::string Take() {
    if (!reader_.joinable() && master_ >= 0) reader_ = std::thread([this] { Read(); });
    std::size_t seen = Size();
    for (int quiet = 0; quiet < 4;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::size_t now = Size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(bytes_);
    return out;
  }

 private:
  std::size_t Size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_.size();
  }
  void Read() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      bytes_.append(buf, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::mutex mutex_;
  std::string bytes_;
};

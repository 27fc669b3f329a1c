// Owning handles: a file descriptor and a stdio FILE, closed when the owner goes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace base {

// Owns a file descriptor (-1: none).
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor held and takes fd.
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// Owns a FILE (nullptr: none). Close() reports whether the last write reached the file.
class UniqueFile {
 public:
  UniqueFile() = default;
  explicit UniqueFile(std::FILE* file) : file_(file) {}
  UniqueFile(UniqueFile&& other) noexcept : file_(other.Release()) {}
  UniqueFile& operator=(UniqueFile&& other) noexcept {
    Close();
    file_ = other.Release();
    return *this;
  }
  UniqueFile(const UniqueFile&) = delete;
  UniqueFile& operator=(const UniqueFile&) = delete;
  ~UniqueFile() { Close(); }

  std::FILE* Get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* Release() { return std::exchange(file_, nullptr); }
  // Closes the file; false when fclose failed (nothing held is no failure).
  bool Close() { return file_ == nullptr || std::fclose(std::exchange(file_, nullptr)) == 0; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace base

// A control file being written, so that a failed write never costs the file it replaces.
#pragma once

#include <climits>
#include <cstdio>

namespace settings {

class OutputFile {
 public:
  enum class Mode {
    // Written as a new file beside the target (the file a symbolic link points at), which
    // replaces the target only after a clean close; the target's permission bits are kept.
    // The new file has no name until it is complete where the system allows it; otherwise a
    // later save into the folder removes what a killed one left.
    Replace,
    // Created as a new file under its own name (a regular file there is removed first), never
    // written through a link or into anything not a regular file; for the run's files.
    InPlace,
  };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // False when the file cannot be created; nothing is written then.
  bool Open(const char* path, Mode mode);
  std::FILE* Stream() const { return stream_; }
  // Flushes, syncs and closes, then puts the file in place. False (and the new file removed,
  // the old one untouched) when any of that fails.
  bool Commit();

 private:
  void Abandon();

  std::FILE* stream_ = nullptr;
  Mode mode_ = Mode::InPlace;
  bool unnamed_ = false;  // the new file gets its name beside the target only in Commit
  char target_[PATH_MAX] = {};
  char written_[PATH_MAX] = {};
};

}  // namespace settings

// What a run tells its user: notices at the -N level, warnings, the one-line progress display
// on a terminal (coloured unless -~c 0 or NO_COLOR), the log file (-D) beside the reports and
// the beeps (-~b) at the end.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "talvo/cli/run_settings.h"

namespace talvo {

// -N from least to most detail.
enum class NoticeLevel { Files, Functions, Lines, Memory };
NoticeLevel NoticeLevelOf(const settings::OptionSet& options);

class Messages {
 public:
  Messages(const char* program, const RunSettings& settings, bool terminal);
  ~Messages();
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // Opens the log as -D asks: no log, a new one, or appended to. False when it cannot be.
  bool OpenLog(const std::string& path);
  bool Wants(NoticeLevel level) const { return level <= level_; }
  void Notice(const std::string& text);
  // "PROGRAM: text" on standard error and in the log; counted.
  void Warning(const std::string& text);
  // The progress line: done of total, the file, the time since the start.
  void Progress(std::size_t done, std::size_t total, const std::string& file);
  // Ends the progress line, writes the summary line to standard output and the log, beeps.
  void Finish(const std::string& summary);
  int Warnings() const { return warnings_; }
  // While held, notices do not write out what is held either (but blocks of it still go out):
  // for sources told all at once, taken from the database. Letting go writes it out.
  void HoldNotices(bool hold);
  std::string Elapsed() const;

 private:
  void ClearProgress();
  void Log(const std::string& line);
  // Standard error when it is not a terminal takes the warnings in blocks: each notice (one a
  // source) and the end of the run write out what is held.
  void Say(const std::string& line);
  void Flush();
  static constexpr std::size_t kPendingBytes = 64 * 1024;

  const char* program_;
  NoticeLevel level_;
  bool terminal_;
  bool colour_;
  int beeps_;
  int logMode_;
  std::FILE* log_ = nullptr;
  bool progressShown_ = false;
  bool holding_ = false;
  std::string pending_;
  int warnings_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The most memory the run has held (resident), in kilobytes.
long PeakMemoryKilobytes();

}  // namespace talvo

/*
 * Writes a run's notices, warnings, progress and summary to the console, copying all but the
 * progress to a log when one is open. On a terminal, text goes straight to standard error;
 * otherwise it gathers in pending_ until Flush writes it. Progress leaves its line unfinished, so
 * the other writers call ClearProgress first. OpenLog has to come before whatever should reach the
 * log.
 */
#include "talvo/messages/messages.h"

#include <sys/resource.h>

#include <cstdlib>

namespace talvo {

// Other codes give Memory, the most detailed level. Wants compares by enum order, so at Lines it
// accepts Files and Functions but refuses Memory.
NoticeLevel NoticeLevelOf(const settings::OptionSet& options) {
  switch (options.noticeLevel) {
    case 106: return NoticeLevel::Files;
    case 107: return NoticeLevel::Functions;
    case 103: return NoticeLevel::Lines;
    default: return NoticeLevel::Memory;
  }
}

long PeakMemoryKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Keeps program as a pointer, so that text must outlive the object. NO_COLOR turns colour off by
// being set, even to nothing.
Messages::Messages(const char* program, const RunSettings& settings, bool terminal)
    : program_(program), level_(NoticeLevelOf(settings.options)), terminal_(terminal),
      colour_(settings.options.colorMode == 101 && std::getenv("NO_COLOR") == nullptr),
      beeps_(settings.options.beepCount), logMode_(settings.options.logMode) {}

Messages::~Messages() {
  Flush();
  if (log_ != nullptr) std::fclose(log_);
}

void Messages::Say(const std::string& line) {
  if (terminal_) {
    std::fputs(line.c_str(), stderr);
    return;
  }
  pending_ += line;
  if (pending_.size() >= kPendingBytes) Flush();
}

void Messages::Flush() {
  if (pending_.empty()) return;
  std::fwrite(pending_.data(), 1, pending_.size(), stderr);
  std::fflush(stderr);
  pending_.clear();
}

// Mode 101 leaves log_ null and still counts as success; Log then does nothing.
bool Messages::OpenLog(const std::string& path) {
  if (logMode_ == 101) return true;
  log_ = std::fopen(path.c_str(), logMode_ == 103 ? "a" : "w");
  return log_ != nullptr;
}

// Minutes are not folded into hours: 3725 seconds give "62:05".
std::string Messages::Elapsed() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void Messages::Log(const std::string& line) {
  if (log_ != nullptr) std::fprintf(log_, "%s\n", line.c_str());
}

// Progress sets progressShown_ on a terminal only, so this escape sequence never reaches
// redirected output.
void Messages::ClearProgress() {
  if (!progressShown_) return;
  std::fputs("\r\x1b[K", stderr);
  progressShown_ = false;
}

void Messages::Notice(const std::string& text) {
  ClearProgress();
  Say(std::string(program_) + ": " + text + "\n");
  // Also sends out earlier warnings, in order, since they share the buffer.
  if (!holding_) Flush();
  Log(text);
}

void Messages::HoldNotices(bool hold) {
  holding_ = hold;
  if (!hold) Flush();
}

void Messages::Warning(const std::string& text) {
  ClearProgress();
  Say(std::string(program_) + ": " + (terminal_ && colour_ ? "\x1b[33m" + text + "\x1b[0m" : text) + "\n");
  Log("warning: " + text);
  ++warnings_;
}

void Messages::Progress(std::size_t done, std::size_t total, const std::string& file) {
  if (!terminal_) return;
  ClearProgress();
  const std::string count = std::to_string(done) + "/" + std::to_string(total);
  if (colour_) {
    std::fprintf(stderr, "%s: \x1b[1;36m%s\x1b[0m %s \x1b[2m%s\x1b[0m", program_, count.c_str(), file.c_str(),
                 Elapsed().c_str());
  } else {
    std::fprintf(stderr, "%s: %s %s %s", program_, count.c_str(), file.c_str(), Elapsed().c_str());
  }
  std::fflush(stderr);
  progressShown_ = true;
}

void Messages::Finish(const std::string& summary) {
  ClearProgress();
  // Held warnings go out before the summary, which uses another stream.
  Flush();
  std::fprintf(stdout, "%s\n", summary.c_str());
  std::fflush(stdout);
  Log(summary);
  for (int i = 0; i < beeps_; ++i) std::fputc('\a', stderr);
  std::fflush(stderr);
}

}  // namespace talvo

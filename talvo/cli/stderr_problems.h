// The settings core's problems on standard error, each with the place it was found.
#pragma once

#include <string>

#include "settings/problem_sink.h"

namespace talvo {

class StderrProblems final : public settings::ProblemSink {
 public:
  explicit StderrProblems(const char* program) : program_(program) {}
  // Where the next problems are found: "FILE:LINE" or "command line".
  void At(std::string where) { where_ = std::move(where); }
  void Report(settings::ProblemKind kind, const char* text) override;
  int Count() const { return count_; }

 private:
  const char* program_;
  std::string where_;
  int count_ = 0;
};

}  // namespace talvo

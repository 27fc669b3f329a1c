// A child process for tests that drive programs on a virtual X server.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace x11_support {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 15000;

// Where a child's standard error goes.
enum class Errors { Inherited, Quiet, Merged };

// A child process with its standard output on a pipe, killed if still running at the end.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // Starts argv[0] from PATH with extraEnv added and DISPLAY taken out of the environment, in
  // `directory` when one is given; the child dies with this process.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
             Errors errors = Errors::Inherited, const std::string& directory = "");
  // The next line of output, or "" after kWaitMs or at the end of the output.
  std::string ReadLine();
  // The first line starting with `prefix`, skipping others; "" when none comes.
  std::string ReadLineStartingWith(const std::string& prefix);
  // The exit status, or -1 when the child has not ended within kWaitMs.
  int Wait();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  int out_ = -1;
  std::string buffer_;
};

}  // namespace x11_support

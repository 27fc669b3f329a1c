// Where the settings core reports a problem found while reading or deriving switches. The
// caller connects it: the front end to message boxes, the tools to standard error.
#pragma once

namespace settings {

enum class ProblemKind {
  Error,  // a value or switch that was refused ("Error", stop icon in the front end)
  File,   // a file that could not be opened or closed ("EXCLAIM", exclamation icon)
};

class ProblemSink {
 public:
  virtual void Report(ProblemKind kind, const char* text) = 0;

 protected:
  ~ProblemSink() = default;
};

}  // namespace settings

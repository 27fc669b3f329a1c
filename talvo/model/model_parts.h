// The parts of the model that are big and read one source or one function at a time: each
// source's structure (constructs, skipped lines, macro expansions) and each definition's
// details (signature, parameters, comment). The memory-based variant keeps them in the
// Program; the disk-based one hands them to a keeper as units are merged and reads them back
// as the reports ask, so that they are never all in memory at once.
#pragma once

#include <cstdint>
#include <memory>

#include "talvo/model/program.h"

namespace talvo {

// Reads the parts; safe to call from several threads at once.
class ModelParts {
 public:
  virtual ~ModelParts() = default;
  virtual std::shared_ptr<const SourceStructure> Structure(FileId file) const = 0;
  virtual std::shared_ptr<const FunctionDetails> Details(FunctionId id) const = 0;
};

// The parts a Program holds itself, and those it has not handed to a keeper.
class ProgramParts : public ModelParts {
 public:
  explicit ProgramParts(const Program& program) : program_(program) {}
  std::shared_ptr<const SourceStructure> Structure(FileId file) const override;
  std::shared_ptr<const FunctionDetails> Details(FunctionId id) const override;

 private:
  const Program& program_;
};

// Where the builder puts the parts instead of holding them. Each call gives a handle above
// 0, or 0 when the part could not be kept (the builder then holds it itself). A definition
// read better by a later unit is kept again under its handle.
class PartsKeeper {
 public:
  virtual ~PartsKeeper() = default;
  virtual std::int64_t Keep(std::int64_t handle, const FunctionDetails& details) = 0;
  virtual std::int64_t Keep(const SourceStructure& structure) = 0;
};

// What stays in memory of a part that is kept: the counts and places the reports read for
// every function or file at once.
void StripKept(FunctionDetails& details);
void StripKept(SourceStructure& structure);

}  // namespace talvo

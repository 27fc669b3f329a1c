// The disk-based variant's keeper of the big parts of the model (model_parts.h): a scratch
// SQLite database of its own (a temporary file that goes when the run ends, its cache small),
// apart from "<output>.db" so that a batch rolled back there never takes parts the reports
// still need. Parts are written as units are merged and read back one at a time.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "talvo/model/model_parts.h"
#include "talvo/store/sqlite.h"

namespace talvo {

class KeptParts : public PartsKeeper, public ModelParts {
 public:
  // False when no scratch database can be made: then nothing is kept.
  bool Open();

  std::int64_t Keep(std::int64_t handle, const FunctionDetails& details) override;
  std::int64_t Keep(const SourceStructure& structure) override;

  // Reading starts once the program is built; parts it holds itself are served from it.
  void Serve(const Program& program);
  std::shared_ptr<const SourceStructure> Structure(FileId file) const override;
  std::shared_ptr<const FunctionDetails> Details(FunctionId id) const override;
  // True when a part could not be read back (the reports written since are incomplete).
  bool Failed() const { return failed_; }

 private:
  std::int64_t Write(std::int64_t handle, const std::string& bytes);
  bool Read(std::int64_t handle, std::string& bytes) const;

  mutable SqlDatabase db_;
  std::unique_ptr<SqlStatement> insert_, update_;
  mutable std::unique_ptr<SqlStatement> select_;
  int pending_ = 0;  // writes since the last commit
  const Program* program_ = nullptr;
  std::unique_ptr<ProgramParts> own_;
  mutable std::mutex reading_;
  mutable std::atomic<bool> failed_{false};
};

}  // namespace talvo

// The disk-based variant's keeper of the big parts of the model (model_parts.h): a scratch
// file of its own (made in TMPDIR, or /tmp, and unlinked at once, so that it goes when the
// run ends however it ends), apart from "<output>.db" so that a batch rolled back there never
// takes parts the reports still need. Parts are appended as units are merged and read back one
// at a time, from any number of threads at once (each read is one pread of its bytes).
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "talvo/model/model_parts.h"
#include "talvo/model/model_view.h"

namespace talvo {

class KeptParts : public PartsKeeper, public ModelParts {
 public:
  KeptParts() = default;
  KeptParts(const KeptParts&) = delete;
  KeptParts& operator=(const KeptParts&) = delete;
  ~KeptParts() override;
  // False when no scratch file can be made: then nothing is kept.
  bool Open();

  std::int64_t Keep(std::int64_t handle, const FunctionDetails& details) override;
  std::int64_t Keep(const SourceStructure& structure) override;

  // Reading starts once the program is built: the parts of the model `view` reads (a
  // Program's, or the database's) with what was kept of them; a part not kept is the view's.
  void Serve(const ModelView& view);
  std::shared_ptr<const SourceStructure> Structure(FileId file) const override;
  std::shared_ptr<const FunctionDetails> Details(FunctionId id) const override;
  // True when a part could not be read back (the reports written since are incomplete).
  bool Failed() const { return failed_; }

 private:
  std::int64_t Write(std::int64_t handle, const std::string& bytes);
  bool Read(std::int64_t handle, std::string& bytes) const;

  struct Span {
    std::uint64_t offset = 0, size = 0;
  };
  std::FILE* file_ = nullptr;  // written through its buffer, read by pread once served
  std::uint64_t end_ = 0;      // bytes written so far
  std::vector<Span> spans_;    // by handle - 1
  const ModelView* view_ = nullptr;
  mutable std::atomic<bool> failed_{false};
};

}  // namespace talvo

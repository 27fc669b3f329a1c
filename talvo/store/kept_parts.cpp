/*
 * Appends encoded model parts to a scratch file and later decodes them by handle. Open comes
 * first, then the Keep calls, then Serve, which ends the writing and must precede Structure and
 * Details. A failed write, flush, read or decode sets failed_, and nothing here clears it.
 */
#include "talvo/store/kept_parts.h"

#include <unistd.h>

#include <cstdlib>

#include "talvo/store/unit_codec.h"

namespace talvo {
namespace {

// The parts are written in large blocks.
constexpr std::size_t kWriteBuffer = 256 * 1024;

}  // namespace

KeptParts::~KeptParts() {
  if (file_ != nullptr) std::fclose(file_);
}

bool KeptParts::Open() {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/TALVO-parts-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  unlink(name.c_str());  // nobody else needs its name, and it goes with the run
  file_ = fdopen(fd, "w+b");
  if (file_ == nullptr) {
    // Without a stream the descriptor still belongs to this function; once fdopen succeeds, the
    // destructor's fclose closes it.
    close(fd);
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, kWriteBuffer);
  return true;
}

std::int64_t KeptParts::Write(std::int64_t handle, const std::string& bytes) {
  // A result of 0 means the part was not kept, which is why handles start at 1.
  if (file_ == nullptr || view_ != nullptr || failed_) return 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    // Parts handed out before may be in the lost buffer: the reports would be short.
    failed_ = true;
    return 0;
  }
  const Span span{end_, bytes.size()};
  end_ += bytes.size();
  // A part kept again keeps its handle; the bytes it had stay unread in the file.
  if (handle > 0 && static_cast<std::size_t>(handle) <= spans_.size()) {
    // A handle is the index plus one: the third new part gets handle 3 and sits in spans_[2].
    spans_[static_cast<std::size_t>(handle) - 1] = span;
    return handle;
  }
  spans_.push_back(span);
  return static_cast<std::int64_t>(spans_.size());
}

std::int64_t KeptParts::Keep(std::int64_t handle, const FunctionDetails& details) {
  return Write(handle, EncodePart(details));
}

std::int64_t KeptParts::Keep(const SourceStructure& structure) { return Write(0, EncodePart(structure)); }

void KeptParts::Serve(const ModelView& view) {
  // pread bypasses the stream's buffer, so bytes still held there must reach the file before
  // reading starts.
  if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
  view_ = &view;
}

bool KeptParts::Read(std::int64_t handle, std::string& bytes) const {
  if (file_ == nullptr || handle <= 0 || static_cast<std::size_t>(handle) > spans_.size()) return false;
  const Span& span = spans_[static_cast<std::size_t>(handle) - 1];
  bytes.resize(span.size);
  std::uint64_t done = 0;
  while (done < span.size) {
    // pread takes its own offset and leaves the shared file position alone, which lets threads
    // read at once. It may return fewer bytes than asked, hence the loop; reaching the end of the
    // file early counts as failure.
    const ssize_t n = pread(fileno(file_), bytes.data() + done, span.size - done, static_cast<off_t>(span.offset + done));
    if (n <= 0) return false;
    done += static_cast<std::uint64_t>(n);
  }
  return true;
}

std::shared_ptr<const SourceStructure> KeptParts::Structure(FileId file) const {
  const std::int64_t handle = view_->KeptStructure(file);
  // The view's own facts are the starting point, and the whole answer when the handle is not
  // positive.
  auto structure = std::make_shared<SourceStructure>(view_->FileFacts(file));
  std::string bytes;
  if (handle > 0 && !(Read(handle, bytes) && DecodePart(bytes, *structure))) {
    failed_ = true;
    *structure = view_->FileFacts(file);
  }
  return structure;
}

std::shared_ptr<const FunctionDetails> KeptParts::Details(FunctionId id) const {
  const std::int64_t handle = view_->KeptDetails(id);
  const Held<Function> function = view_->FunctionAt(id);
  auto details = std::make_shared<FunctionDetails>(function->details);
  std::string bytes;
  if (handle > 0 && !(Read(handle, bytes) && DecodePart(bytes, *details))) {
    // A decode that fails midway may have altered the details, so they are copied again from the
    // function.
    failed_ = true;
    *details = function->details;
  }
  return details;
}

}  // namespace talvo

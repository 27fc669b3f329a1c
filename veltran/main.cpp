// veltran INPUT OUTPUT [TABSIZE]: copies a text file replacing runs of blanks by tabs.

#include <cstdint>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "base/unique_fd.h"
#include "veltran/tab_encoder.h"
#include "veltran/tab_size.h"

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr unsigned char kEndOfFile = 0x1A;  // Ctrl-Z ends the input

unsigned char inBuffer[kChunk];
// The slack takes the encoder's whole-block writes and the blanks held back from an earlier chunk,
// up to 15 at tab size 16.
unsigned char outBuffer[kChunk + veltran::TabEncoder::kSlack];

// Opens the input for reading; a directory is no input.
base::UniqueFile OpenInput(const char* path) {
  base::UniqueFile input(std::fopen(path, "rb"));
  struct stat info{};
  // fopen can succeed on a directory when only reading, so the type is checked here and an empty
  // handle returned.
  if (input && fstat(fileno(input.Get()), &info) == 0 && S_ISDIR(info.st_mode)) return base::UniqueFile();
  return input;
}

// True when `path` exists and is the very file `input` reads.
bool IsSameFile(FILE* input, const char* path) {
  struct stat in{}, out{};
  // An output that does not exist yet makes stat fail, which counts as a different file.
  if (fstat(fileno(input), &in) != 0 || stat(path, &out) != 0) return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

enum class CopyResult { Done, ReadError, WriteError };

// Copies input to output through the encoder, up to the end of the input or a Ctrl-Z.
CopyResult Copy(FILE* input, FILE* output, std::int16_t tabSize) {
  veltran::TabEncoder encoder(tabSize);
  bool atEnd = false;
  while (!atEnd) {
    std::size_t size = std::fread(inBuffer, 1, kChunk, input);
    // A short count means the end or an error, and ferror tells which. A file of exactly kChunk
    // bytes takes a second round with size 0.
    if (size < kChunk) {
      if (std::ferror(input)) return CopyResult::ReadError;
      atEnd = true;
    }
    // A Ctrl-Z at offset 5 keeps the 5 bytes before it and ends the loop, even if more input
    // follows.
    if (const void* stop = std::memchr(inBuffer, kEndOfFile, size)) {
      size = static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - inBuffer);
      atEnd = true;
    }
    std::size_t written = encoder.Encode(inBuffer, size, outBuffer);
    // Finish may run only after the last Encode, since a blank run can continue into the next
    // chunk.
    if (atEnd) written += encoder.Finish(outBuffer + written);
    if (std::fwrite(outBuffer, 1, written, output) != written) return CopyResult::WriteError;
  }
  return CopyResult::Done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::printf("Syntax: VELTRAN   INPUT   OUTPUT   [TABSIZE (default=8)]\n");
    return 1;
  }
  const char* inputName = argv[1];
  const char* outputName = argv[2];

  base::UniqueFile input = OpenInput(inputName);
  if (!input) {
    std::printf("cannot open input %s\n", inputName);
    return 1;
  }
  // This must come before the fopen below, because "wb" empties the file at once.
  if (IsSameFile(input.Get(), outputName)) {
    std::printf("Output file is the input file %s\n", outputName);
    return 1;
  }
  base::UniqueFile output(std::fopen(outputName, "wb"));
  if (!output) {
    std::printf("Cannot open output file %s\n", outputName);
    return 1;
  }
  const int tabSize = argc == 4 ? veltran::ParseTabSize(argv[3]) : veltran::TabEncoder::kDefaultTabSize;
  // Checked as an int, before the cast to 16 bits that would turn 65544 into 8.
  if (tabSize < veltran::TabEncoder::kMinTabSize || tabSize > veltran::TabEncoder::kMaxTabSize) {
    std::printf("Invalid tab spacing size of %d\n", tabSize);
    return 1;
  }

  const CopyResult result = Copy(input.Get(), output.Get(), static_cast<std::int16_t>(tabSize));
  input.Close();
  // Buffered bytes may be written only on closing, so a full disk can first show here; the result
  // is tested along with Copy's.
  const bool closed = output.Close();
  if (result == CopyResult::ReadError) {
    std::printf("cannot read input %s\n", inputName);
    return 1;
  }
  if (result == CopyResult::WriteError || !closed) {
    std::printf("Cannot write output file %s\n", outputName);
    return 1;
  }
  std::printf("\nVELTRAN  -  Terminating Normally\n");
  return 0;
}

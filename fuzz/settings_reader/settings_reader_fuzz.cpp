// Feeds arbitrary bytes to the control-file reader. Whatever it reads must write out cleanly,
// and a written file must read back to the same file, unless it holds one of the format's
// known losses (digits in front of an unquoted text, a source-file name starting with "-").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/control_reader.h"
#include "settings/control_writer.h"
#include "settings/option_set.h"
#include "toolkit/core/message_box.h"

namespace {

int boxes = 0;

int CountBox(HWND, const char*, const char*, UINT) {
  ++boxes;
  return IDOK;
}

void Read(const char* data, std::size_t size) {
  if (size == 0) {
    settings::ResetOptions();
    return;
  }
  std::FILE* in = fmemopen(const_cast<char*>(data), size, "r");
  if (in == nullptr) std::abort();
  settings::ReadControlStream(0, in);
  std::fclose(in);
}

std::string Write() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (out == nullptr) std::abort();
  settings::WriteControlText(out, 0);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

bool DigitFirst(const char* text) { return text[0] >= '0' && text[0] <= '9'; }

template <typename List>
bool AnyDigitFirst(const List& list) {
  for (const auto& entry : list) {
    if (DigitFirst(entry.c_str())) return true;
  }
  return false;
}

bool HasKnownLoss(const settings::OptionSet& o) {
  for (const auto& entry : o.sourceFiles) {
    if (entry.text[0] == '-') return true;
  }
  return AnyDigitFirst(o.includePaths) || AnyDigitFirst(o.defines) ||
         DigitFirst(o.topFunction.c_str()) || DigitFirst(o.outputName.c_str());
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  SetMessageBoxSink(CountBox);
  Read(reinterpret_cast<const char*>(data), size);
  boxes = 0;
  const std::string first = Write();
  Check(boxes == 0);
  Check(std::memchr(first.data(), '\0', first.size()) == nullptr);
  Check(first.size() >= 3 && first.compare(first.size() - 3, 3, " \r\n") == 0);
  if (HasKnownLoss(settings::optionSet)) return 0;
  Read(first.data(), first.size());
  Check(boxes == 0);
  Check(Write() == first);
  return 0;
}

// Opens arbitrary bytes as a help file and walks every topic, line, attribute and cross-reference.
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "helpview/help_reader.h"

namespace {

using namespace helpview;

constexpr int kMaxTopics = 32;
constexpr std::uint32_t kMaxLines = 512;
// The topic bytes (stored and expanded) one input may have read and walked. A few header bytes
// give a topic a stored size of up to 64 KB (read past the file's end as zeros) and make it
// expand to as much again; without a bound an input of 500 bytes costs dozens of those.
constexpr std::uint32_t kTopicBudget = 1u << 14;

std::uint32_t budget = 0;  // what is left of it for the current input

void WalkLines(std::uint8_t* topic, std::uint32_t size, TopicRef first) {
  std::uint32_t count = CountLines(topic, size);
  char text[256];
  std::uint16_t attrs[256];
  for (std::uint32_t k = 1; k <= count && k <= kMaxLines; ++k) {
    if (GetLine(k, sizeof text, text, topic, size) == 0) std::abort();
    GetLineAttrs(k, sizeof attrs, attrs, topic, size);
    HotspotPos refs[8];
    std::uint32_t n = GetLineHotspots(k, refs, 8, topic, size);
    for (std::uint32_t i = 0; i < n && i < 8; ++i) {
      if (refs[i].target < topic || refs[i].target >= topic + size) std::abort();
      if (!TargetIsNumber(refs[i].target)) {
        std::string name(reinterpret_cast<const char*>(refs[i].target));
        if (name.find('!') == std::string::npos) LookupTopic(name.c_str(), first);
      } else {
        LookupTopic(reinterpret_cast<const char*>(refs[i].target), first);
      }
      HotspotPos at{static_cast<std::uint16_t>(k), refs[i].firstColumn, 0, nullptr};
      HotspotAt(topic, size, at);
    }
  }
  HotspotPos p{1, 0, 0, nullptr};
  for (std::uint32_t steps = 0; steps < kMaxLines && NextHotspot(0, topic, size, p); ++steps)
    p.firstColumn = static_cast<std::uint16_t>(p.lastColumn + 1);
  p = HotspotPos{static_cast<std::uint16_t>(count < 0xFFFF ? count : 0xFFFF), 127, 0, nullptr};
  for (std::uint32_t steps = 0; steps < 16 && NextHotspot(-1, topic, size, p); ++steps) {}
  p = HotspotPos{1, 0, 0, nullptr};
  NextHotspot('A', topic, size, p);
}

void WalkTopic(TopicRef r, TopicRef first) {
  std::uint32_t n = CompressedSize(r);
  if (n == 0 || n > budget) return;
  budget -= n;
  // Both buffers are of the exact size, for the sanitizer to see every access past them; the
  // reader clears them itself.
  const std::unique_ptr<std::uint8_t[]> stored = std::make_unique_for_overwrite<std::uint8_t[]>(n);
  std::uint32_t m = ReadTopic(r, stored.get(), n);
  if (m == 0 || m > budget) return;
  budget -= m;
  const std::unique_ptr<std::uint8_t[]> t = std::make_unique_for_overwrite<std::uint8_t[]>(m);
  if (ExpandTopic(stored.get(), n, t.get(), m, r) == ExpandResult::Failed) return;
  WalkLines(t.get(), m, first);
}

// The help file each input is written to: a file in memory, opened by its name in /proc.
struct InputFile {
  int fd;
  std::string path;
};

const InputFile& Input() {
  static const InputFile file = [] {
    const int fd = memfd_create("help_file_fuzz", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    return InputFile{fd, "/proc/self/fd/" + std::to_string(fd)};
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InputFile& input = Input();
  if (ftruncate(input.fd, 0) != 0 || pwrite(input.fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  budget = kTopicBudget;
  TopicRef first = OpenHelpDatabase(input.path.c_str());
  if (IsTopicRef(first)) {
    TopicRef r = first;
    for (int i = 0; i < kMaxTopics && r != 0; ++i) {
      WalkTopic(r, first);
      r = NextTopic(r);
    }
    r = first;
    for (int i = 0; i < 8 && r != 0; ++i) r = PrevTopic(r);
    const char local[3] = {0, 2, 0};
    WalkTopic(LookupTopic(local, first), first);
    WalkTopic(LookupTopic("main_index", first), first);
    WalkTopic(LookupTopic("a", first), first);
    DropSections();
    WalkTopic(MakeRef(RefDatabase(first), 0x8001), first);
    CloseHelpDatabase(first);
  }
  if (DatabasesInUse() != 0 || BlocksInUse() != 0) std::abort();
  for (std::uint16_t slot = 1; slot <= kFileSlotCount; ++slot)
    if (FileSlotPath(slot) != nullptr) std::abort();
  return 0;
}

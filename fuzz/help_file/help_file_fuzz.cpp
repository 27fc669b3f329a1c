// Opens arbitrary bytes as a help file and walks every topic, line, attribute and cross-reference.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "helpview/help_reader.h"

namespace {

using namespace helpview;

constexpr int kMaxTopics = 64;
constexpr uint32_t kMaxLines = 512;

void WalkLines(std::vector<uint8_t>& t, TopicRef first) {
  uint32_t size = static_cast<uint32_t>(t.size());
  uint32_t count = CountLines(t.data(), size);
  char text[256];
  uint16_t attrs[256];
  for (uint32_t k = 1; k <= count && k <= kMaxLines; ++k) {
    if (GetLine(k, sizeof text, text, t.data(), size) == 0) std::abort();
    GetLineAttrs(k, sizeof attrs, attrs, t.data(), size);
    HotspotPos refs[8];
    uint32_t n = GetLineHotspots(k, refs, 8, t.data(), size);
    for (uint32_t i = 0; i < n && i < 8; ++i) {
      if (refs[i].target < t.data() || refs[i].target >= t.data() + size) std::abort();
      if (!TargetIsNumber(refs[i].target)) {
        std::string name(reinterpret_cast<const char*>(refs[i].target));
        if (name.find('!') == std::string::npos) LookupTopic(name.c_str(), first);
      } else {
        LookupTopic(reinterpret_cast<const char*>(refs[i].target), first);
      }
      HotspotPos at{static_cast<uint16_t>(k), refs[i].firstColumn, 0, nullptr};
      HotspotAt(t.data(), size, at);
    }
  }
  HotspotPos p{1, 0, 0, nullptr};
  for (uint32_t steps = 0; steps < kMaxLines && NextHotspot(0, t.data(), size, p); ++steps)
    p.firstColumn = static_cast<uint16_t>(p.lastColumn + 1);
  p = HotspotPos{static_cast<uint16_t>(count < 0xFFFF ? count : 0xFFFF), 127, 0, nullptr};
  for (uint32_t steps = 0; steps < 16 && NextHotspot(-1, t.data(), size, p); ++steps) {}
  p = HotspotPos{1, 0, 0, nullptr};
  NextHotspot('A', t.data(), size, p);
}

void WalkTopic(TopicRef r, TopicRef first) {
  uint32_t n = CompressedSize(r);
  if (n == 0) return;
  std::vector<uint8_t> stored(n);
  uint32_t m = ReadTopic(r, stored.data(), n);
  if (m == 0) return;
  std::vector<uint8_t> t(m);
  if (ExpandTopic(stored.data(), n, t.data(), m, r) == ExpandResult::kFailed) return;
  WalkLines(t, first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = "help_file_fuzz." + std::to_string(getpid()) + ".hlp";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  TopicRef first = OpenHelpDatabase(path.c_str());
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
  for (uint16_t slot = 1; slot <= kFileSlotCount; ++slot)
    if (FileSlotPath(slot) != nullptr) std::abort();
  std::remove(path.c_str());
  return 0;
}

/*
 * Looks a topic up in a help file and prints it through the helpview reader. ShowTopic opens the
 * database, finds the topic, reads its stored form, expands it and prints it line by line, calling
 * PrintDetail after each line when detail is wanted. Error messages go to err and topic text to
 * out, and the return value is 0 or 1.
 */
#include "tools/vantohelp/show_topic.h"

#include <cstdint>
#include <string>
#include <vector>

#include "helpview/help_file_name.h"
#include "helpview/help_reader.h"

namespace vantohelp {
namespace {

void PrintDetail(std::uint32_t line, std::uint8_t* topic, std::uint32_t size, FILE* out) {
  std::vector<std::uint16_t> attrs(2 * 0x8000 + 4);
  std::uint32_t bytes =
      helpview::GetLineAttrs(line, static_cast<std::uint32_t>(2 * attrs.size()), attrs.data(), topic, size);
  // An entry takes two 16-bit words, so 12 bytes are 3 entries.
  std::uint32_t entries = bytes / 4;
  // A last entry that runs to the end of the line is not printed; if it was the only one, no attrs
  // line appears.
  if (entries > 0 && attrs[2 * (entries - 1) + 1] == helpview::kRestOfLine) --entries;
  if (entries > 0) {
    std::fputs("  attrs:", out);
    for (std::uint32_t i = 0; i < entries; ++i) std::fprintf(out, " %u:%u", attrs[2 * i], attrs[2 * i + 1]);
    std::fputc('\n', out);
  }
  // The first call only asks for the count, so refs has the exact size for the second.
  std::uint32_t count = helpview::GetLineHotspots(line, nullptr, 0, topic, size);
  std::vector<helpview::HotspotPos> refs(count);
  helpview::GetLineHotspots(line, refs.data(), count, topic, size);
  for (const helpview::HotspotPos& x : refs) {
    if (helpview::TargetIsNumber(x.target))
      std::fprintf(out, "  xref: %u-%u #%u\n", x.firstColumn, x.lastColumn, helpview::TargetNumber(x.target));
    else
      std::fprintf(out, "  xref: %u-%u %s\n", x.firstColumn, x.lastColumn, reinterpret_cast<const char*>(x.target));
  }
}

}  // namespace

int ShowTopic(const char* file, const char* name, bool detail, FILE* out, FILE* err) {
  std::string path = file;
  if (helpview::NeedsHelpSuffix(file)) path += ".hlp";
  helpview::TopicRef first = helpview::OpenHelpDatabase(path.c_str());
  if (!helpview::IsTopicRef(first)) {
    std::fputs("Cannot open the help file\n", err);
    return 1;
  }
  // An empty name is passed as a target with context number 0, which names no topic.
  const char empty[3] = {0, 0, 0};
  helpview::TopicRef r = helpview::LookupTopic(name[0] != '\0' ? name : empty, first);
  // Zero carries a miss through the next steps: no topic or no stored size leaves expandedSize 0,
  // and one test reports them all.
  std::uint32_t storedSize = r != 0 ? helpview::CompressedSize(r) : 0;
  std::vector<std::uint8_t> stored(storedSize);
  std::uint32_t expandedSize = storedSize != 0 ? helpview::ReadTopic(r, stored.data(), storedSize) : 0;
  if (expandedSize == 0) {
    std::fputs("The topic was not found\n", err);
    return 1;
  }
  std::vector<std::uint8_t> topic(expandedSize);
  helpview::ExpandResult result = helpview::ExpandTopic(stored.data(), storedSize, topic.data(), expandedSize, r);
  if (result == helpview::ExpandResult::Failed) {
    std::fputs("The help file is damaged\n", err);
    return 1;
  }
  std::vector<char> text(256);
  std::uint32_t lines = helpview::CountLines(topic.data(), expandedSize);
  for (std::uint32_t k = 1; k <= lines; ++k) {
    if (helpview::GetLine(k, static_cast<std::uint32_t>(text.size()), text.data(), topic.data(), expandedSize) == 0)
      break;
    std::fputs(text.data(), out);
    std::fputc('\n', out);
    if (detail) PrintDetail(k, topic.data(), expandedSize, out);
  }
  // A Damaged result still has lines to show, so they are printed first and the status turns to 1
  // only here, while Failed returned before printing.
  if (result == helpview::ExpandResult::Damaged) {
    std::fputs("The help file is damaged\n", err);
    return 1;
  }
  return 0;
}

}  // namespace vantohelp

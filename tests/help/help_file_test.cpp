/*
 * Runs one set of checks on two built help files through the reader's public calls. SetUp opens
 * the file named by the test parameter and keeps the returned reference in first_, where lookups
 * start; TearDown closes it. Topic finds, reads and expands one topic, and Lines splits the result
 * into text lines. The tests hold these against the dialog resources, fixed lists of context names
 * and the links gathered from the index topic.
 */
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "helpview/help_reader.h"
#include "toolkit/core/resource.h"

extern const ResourceSet VANTOdosResources;
extern const ResourceSet VANTOwinResources;

namespace {

using namespace helpview;

// These 30 names count towards the least number of topics, and the index topic must link to each
// of them.
const char* const kDialogTopics[] = {
    "IDLG_SAVEAS",   "IDLG_ABOUT",    "IDLG_CPP",      "IDLG_NONANSI",  "IDLG_UNIX",     "IDLG_VERBOSE",
    "IDLG_DEFINE",   "IDLG_BEEPS",    "IDLG_COLOR",    "IDLG_NOTICES",  "IDLG_DISPLAY",  "IDLG_FUNCTION",
    "IDLG_COMMENTS", "IDLG_METRICS",  "IDLG_OUTPUT",   "IDLG_LIST",     "IDLG_REFERENC", "IDLG_GRAPHICS",
    "IDLG_REPORTS",  "IDLG_PAGE",     "IDLG_INCLUDES", "IDLG_DEFINES",  "IDLG_FILES",    "IDLG_CONTROLS",
    "IDLG_REFORMAT", "IDLG_BRACES",   "IDLG_INDENT",   "IDLG_RUN",      "IDLG_CPPTREE",  "IDLG_FILEOPEN"};

// These 45 numbers are looked up as decimal text, so 1000 becomes the context name "1000".
const int kMenuContexts[] = {1000, 1050, 1100, 1200, 1250, 1350, 1400, 2000, 2050, 2100, 2150, 2200, 2250,
                             3000, 3050, 3100, 3150, 3200, 4000, 4050, 4100, 4150, 4250, 5000, 6000, 6050,
                             6100, 6150, 6200, 6250, 6300, 7000, 7050, 7100, 7101, 7102, 7103, 7150, 7200,
                             8000, 8050, 8100, 8150, 8200, 8250};

// Gives 53 names: 26 from -A to -Z, 26 from -~a to -~z, and @.
std::vector<std::string> Switches() {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("-") + c);
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("-~") + c);
  names.push_back("@");
  return names;
}

class HelpFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    first_ = OpenHelpDatabase((std::string(VANTO_BINARY_DIR) + "/bin/" + GetParam()).c_str());
    // Open errors come back in the same type as references, so IsTopicRef has to tell them apart.
    // A fatal failure here skips the test body, but TearDown still runs and makes the same check
    // before closing.
    ASSERT_TRUE(IsTopicRef(first_)) << GetParam();
  }
  void TearDown() override {
    if (IsTopicRef(first_)) CloseHelpDatabase(first_);
  }

  // Expands the named topic; empty when it is missing.
  std::vector<std::uint8_t> Topic(const std::string& name) {
    TopicRef r = LookupTopic(name.c_str(), first_);
    // Two sizes are in play: n is the stored size, m the expanded size that ReadTopic returns. The
    // second buffer can be made only after the read.
    std::uint32_t n = r != 0 ? CompressedSize(r) : 0;
    if (n == 0) return {};
    std::vector<std::uint8_t> stored(n);
    std::uint32_t m = ReadTopic(r, stored.data(), n);
    std::vector<std::uint8_t> t(m);
    if (m == 0 || ExpandTopic(stored.data(), n, t.data(), m, r) != ExpandResult::Expanded) return {};
    return t;
  }

  // The topic's lines as the viewer shows them.
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::uint8_t> t = Topic(name);
    const std::uint32_t m = static_cast<std::uint32_t>(t.size());
    std::vector<std::string> lines;
    // Line numbers start at 1, so the last valid one equals the count.
    for (std::uint32_t k = 1; k <= CountLines(t.data(), m); ++k) {
      char text[256];
      GetLine(k, sizeof text, text, t.data(), m);
      lines.emplace_back(text);
    }
    return lines;
  }

  TopicRef first_ = 0;
};

// Words only, in lower case: runs of blanks as one, none at the ends.
std::string Words(const std::string& text) {
  // "  Save   As " becomes "save as": leading blanks are dropped while out is empty, a blank after
  // a blank is skipped, and the final loop removes the one left at the end.
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    // The cast keeps characters above 0x7F from reaching tolower as negative values, for which its
    // behaviour is undefined.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A dialog's topic is headed by the dialog's caption, as the user sees it (letter case aside:
// one help file serves both builds).
TEST_P(HelpFile, EveryDialogTopicIsHeadedByTheDialogsCaption) {
  // The parameter is a char pointer; making it a string compares the text and not the addresses.
  const ResourceSet& set = std::string(GetParam()) == "VANTOdos.hlp" ? VANTOdosResources : VANTOwinResources;
  for (int i = 0; i < set.dialogCount; ++i) {
    const std::vector<std::string> lines = Lines(std::string("IDLG_") + set.dialogs[i].name);
    ASSERT_FALSE(lines.empty()) << set.dialogs[i].name;
    EXPECT_EQ(Words(lines[0]), Words(set.dialogs[i].caption)) << set.dialogs[i].name;
  }
}

// The descriptions of a menu's items stand in one column.
TEST_P(HelpFile, TheFileMenuItemsDescriptionsStandInOneColumn) {
  const std::vector<std::string> lines = Lines("m.file");
  std::vector<std::size_t> columns;
  for (const std::string& line : lines) {
    if (line.rfind("  ", 0) != 0 || line.size() < 4) continue;
    // The search starts behind the two-blank indent. In "  Open    Opens a file" the gap is found
    // at 6 and the description at column 10.
    const std::size_t gap = line.find("  ", 2);
    if (gap == std::string::npos) continue;
    columns.push_back(line.find_first_not_of(' ', gap));
  }
  // This must be fatal, because the loop below reads columns[0].
  ASSERT_EQ(columns.size(), 6u);
  for (std::size_t c : columns) EXPECT_EQ(c, columns[0]) << ::testing::PrintToString(lines);
}

TEST_P(HelpFile, HoldsEveryTopicTheProgramAsksFor) {
  std::vector<std::string> names = {"main_index", "h.index", "keys"};
  names.insert(names.end(), std::begin(kDialogTopics), std::end(kDialogTopics));
  // Adds the 30 numbers 10000, 11000 and so on up to 39000.
  for (int context = 10000; context <= 39000; context += 1000) names.push_back(std::to_string(context));
  for (int context : kMenuContexts) names.push_back(std::to_string(context));
  for (const std::string& s : Switches()) names.push_back(s);
  for (const std::string& name : names) {
    std::vector<std::uint8_t> t = Topic(name);
    // At least two lines are required, so a topic with nothing but its heading fails too.
    EXPECT_GT(CountLines(t.data(), static_cast<std::uint32_t>(t.size())), 1u) << name;
  }
}

TEST_P(HelpFile, EveryCrossReferenceLeadsToATopicAndTheIndexLinksEveryTopic) {
  std::vector<std::string> indexed;
  std::uint32_t topics = 0;
  TopicRef r = first_;
  // The walk ends when NextTopic comes back to the start or gives 0. The limit of 1000 stops it if
  // the chain should loop without passing first_ again.
  do {
    ++topics;
    std::uint32_t n = CompressedSize(r);
    std::vector<std::uint8_t> stored(n);
    std::uint32_t m = ReadTopic(r, stored.data(), n);
    std::vector<std::uint8_t> t(m);
    ASSERT_EQ(ExpandTopic(stored.data(), n, t.data(), m, r), ExpandResult::Expanded);
    std::uint32_t lines = CountLines(t.data(), m);
    for (std::uint32_t k = 1; k <= lines; ++k) {
      char text[256];
      GetLine(k, sizeof text, text, t.data(), m);
      EXPECT_LE(std::string(text).size(), 68u) << "too wide for the viewer: " << text;
      HotspotPos refs[32];
      std::uint32_t count = GetLineHotspots(k, refs, 32, t.data(), m);
      // The second condition keeps the loop inside refs if the returned count is above 32.
      for (std::uint32_t i = 0; i < count && i < 32; ++i) {
        std::string target(reinterpret_cast<const char*>(refs[i].target));
        EXPECT_NE(LookupTopic(target.c_str(), first_), 0u) << target;
        // Targets are collected only while the walk stands on the index topic; the checks after
        // the loop depend on it having been visited.
        if (r == LookupTopic("h.index", first_)) indexed.push_back(target);
      }
    }
    r = NextTopic(r);
  } while (r != first_ && r != 0 && topics < 1000);
  // The sum is 131: three named topics, 30 dialogs, 45 menu contexts and 53 switches.
  EXPECT_GE(topics, 3u + 30u + 45u + 53u);
  for (const char* dialog : kDialogTopics)
    EXPECT_NE(std::find(indexed.begin(), indexed.end(), dialog), indexed.end()) << dialog;
  for (const std::string& s : Switches())
    EXPECT_NE(std::find(indexed.begin(), indexed.end(), s), indexed.end()) << s;
}

INSTANTIATE_TEST_SUITE_P(Files, HelpFile, ::testing::Values("VANTOdos.hlp", "VANTOwin.hlp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The suffix is cut off at the dot because test names may hold only
                           // letters, digits and underscores.
                           const std::string file = info.param;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace

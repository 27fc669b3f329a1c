// The page writer: titles, form feeds, headings, folding that never loses a character.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "talvo/pages/page_writer.h"

using namespace talvo;

namespace {

// Returns what `write` puts out through a writer on a memory stream. The stream allocates the
// buffer, and the caller of open_memstream has to free it.
std::string Written(const PageLayout& layout, void (*write)(PageWriter&)) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    // The inner block ends the writer's life while the stream is still open; buffer and size are
    // read only after fclose has settled them.
    PageWriter writer(out, layout, "Report");
    write(writer);
  }
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(PageWriter, TitlesHeadingsAndFormFeedsOnEveryPage) {
  // Six lines a page: title, blank, heading and three lines of text, so "four" opens page 2. The
  // title fills 40 columns after the margin of 2.
  const PageLayout layout{6, 40, 2, "Mine", "2026-12-24"};
  const std::string text = Written(layout, [](PageWriter& w) {
    w.SetHeading({"Head"});
    for (const char* line : {"one", "two", "three", "four"}) w.Line(line);
  });
  EXPECT_EQ(text,
            "  Report  Mine          2026-12-24  Page 1\n\n  Head\n  one\n  two\n  three\n"
            "\f  Report  Mine          2026-12-24  Page 2\n\n  Head\n  four\n");
}

TEST(PageWriter, LongLinesAreFoldedNeverCut) {
  // At width 12 a continuation is indented four more than its line, leaving 8 letters: 26 letters
  // fold into 12, 8 and 6.
  const PageLayout layout{0, 12, 0, "", ""};
  const std::string text = Written(layout, [](PageWriter& w) {
    w.Line("  alpha beta gamma delta");
    w.Line("abcdefghijklmnopqrstuvwxyz");
    w.Line("\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502x");
  });
  EXPECT_EQ(text,
            "  alpha beta\n      gamma\n      delta\n"
            "abcdefghijkl\n    mnopqrst\n    uvwxyz\n"
            "\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\u2502\n    x\n");
}

// The output goes out in large blocks: a file that cannot take them is told by Flush.
TEST(PageWriter, FlushTellsWhenTheOutputCannotBeWritten) {
  std::FILE* out = std::fopen("/dev/full", "wb");
  ASSERT_NE(out, nullptr);
  // Unbuffered, so the device's refusal shows at the write itself.
  std::setvbuf(out, nullptr, _IONBF, 0);
  {
    PageWriter writer(out, PageLayout{0, 0, 0, "", ""}, "Report");
    EXPECT_TRUE(writer.Flush());  // nothing written yet
    writer.Line("one line");
    EXPECT_FALSE(writer.Flush());
  }
  std::fclose(out);
}

}  // namespace

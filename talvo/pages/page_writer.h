// The page writer every report goes through: page titles (the report's name, the user's title,
// the date, the page number) and form feeds between pages (-P, 0: one endless page without
// titles), column headings repeated on each page, long lines folded at the page width (-W,
// never cut), and the binding margin (-~l) before every line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

struct PageLayout {
  int linesPerPage = 65;  // -P; 0: no page titles or numbers
  int width = 80;         // -W; 0: lines are never folded
  int margin = 0;         // -~l
  std::string userTitle;  // -U
  std::string date;       // as the title shows it
};

// The date page titles show: SOURCE_DATE_EPOCH (seconds) when it is set, otherwise today.
std::string ReportDate();

// Columns a text takes: one per character, UTF-8 sequences counted once.
std::size_t DisplayWidth(std::string_view text);

// Output is gathered in a buffer of its own and written in large blocks; the destructor writes
// what is left, Flush does it sooner and tells whether everything could be written.
class PageWriter {
 public:
  PageWriter(std::FILE* out, const PageLayout& layout, std::string reportName);
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // Lines printed under the title of every page (column headings), from the next page on.
  void SetHeading(std::vector<std::string> lines);
  // One line of the report; folded into several when it is wider than the page, the parts
  // after the first starting at column `hang` (by default a little right of the line's indent).
  static constexpr std::size_t kDefaultHang = static_cast<std::size_t>(-1);
  void Line(std::string_view text, std::size_t hang = kDefaultHang);
  // The next line starts a new page.
  void NewPage();
  // The next `lines` lines belong together: they start a new page when they would not fit on
  // the rest of this one but fit on a page of their own.
  void KeepTogether(std::size_t lines);
  int Page() const { return page_; }
  // Writes the buffered output to the file; false when some of it could not be written.
  bool Flush();

 private:
  // One physical line: the margin, `indent` blanks, the text without its trailing blanks.
  void Physical(std::string_view text, std::size_t indent = 0);
  void BodyLine(std::string_view text, std::size_t indent);
  int BodyRoom() const;
  void StartPage();

  std::FILE* out_;
  PageLayout layout_;
  std::string reportName_;
  std::vector<std::string> heading_;
  std::string margin_;
  int page_ = 0;
  int lineOnPage_ = 0;  // body lines written on the current page
  bool pageOpen_ = false;
  std::string buffer_;
  bool failed_ = false;
  // The pieces of a folded line (text after the first one goes in at the hang), kept for reuse.
  std::vector<std::string_view> pieces_;
};

}  // namespace talvo

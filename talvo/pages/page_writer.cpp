/*
 * Turns report lines into pages of text. Line folds its text into pieces, BodyLine opens a page
 * when none is open or the current one is full, and Physical appends the finished line to buffer_,
 * which Flush passes to the output file. NewPage and KeepTogether only clear pageOpen_: the title
 * and headings are written when the next body line arrives, so a page break at the end of a report
 * leaves no empty page.
 */
#include "talvo/pages/page_writer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace talvo {
namespace {

// Where a folded line is broken: the last blank that leaves at least `keep` columns on the
// line, or, without one, after exactly `room` columns. Returns a byte position.
std::size_t BreakPoint(std::string_view text, std::size_t room, std::size_t keep) {
  // With "aa bb cc", room 4 and keep 1, the limit is met at the second "b", and the cut goes back
  // to the blank at byte 2.
  std::size_t columns = 0, lastBlank = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes take no column and are never a cut, so a UTF-8 sequence stays whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (columns == room) {
      if (text[i] == ' ') return i;
      cut = i;
      break;
    }
    if (text[i] == ' ' && columns >= keep) lastBlank = i;
    ++columns;
  }
  // Zero can stand for "no blank found" because Line passes a keep of at least 1, which rules out
  // a blank at byte 0.
  return lastBlank > 0 ? lastBlank : cut;
}

std::size_t LeadingBlanks(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] == ' ') ++n;
  return n;
}

}  // namespace

std::string ReportDate() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Only a value that is a number to its end counts: an empty one or "12x" leaves the current
    // time in place.
    if (end != epoch && *end == '\0') now = static_cast<std::time_t>(seconds);
  }
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

namespace {

// The buffer is written out whenever it holds this much.
constexpr std::size_t kBlock = 256 * 1024;

}  // namespace

PageWriter::PageWriter(std::FILE* out, const PageLayout& layout, std::string reportName)
    : out_(out), layout_(layout), reportName_(std::move(reportName)),
      margin_(static_cast<std::size_t>(layout.margin > 0 ? layout.margin : 0), ' ') {
  buffer_.reserve(kBlock + 4096);
}

PageWriter::~PageWriter() { Flush(); }

bool PageWriter::Flush() {
  // A failed write is remembered for good: later calls return false too, even when their own write
  // succeeds.
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) failed_ = true;
  buffer_.clear();
  return !failed_;
}

void PageWriter::SetHeading(std::vector<std::string> lines) {
  heading_ = std::move(lines);
}

void PageWriter::StartPage() {
  ++page_;
  pageOpen_ = true;
  // Headings go through Physical and are not counted here, as BodyRoom has already taken them off.
  lineOnPage_ = 0;
  if (layout_.linesPerPage == 0) {
    for (const std::string& h : heading_) Physical(h);
    return;
  }
  if (page_ > 1) buffer_ += '\f';
  std::string left = reportName_;
  if (!layout_.userTitle.empty()) left += "  " + layout_.userTitle;
  const std::string right = layout_.date + "  Page " + std::to_string(page_);
  const std::size_t width = layout_.width > 0 ? static_cast<std::size_t>(layout_.width) : 0;
  const std::size_t used = DisplayWidth(left) + DisplayWidth(right);
  // At width 80 with 30 columns used, 50 blanks push the page number to the right edge; a title
  // too long for that keeps 2 blanks.
  const std::size_t gap = width > used + 2 ? width - used : 2;
  buffer_ += margin_;
  buffer_ += left;
  buffer_.append(gap, ' ');
  buffer_ += right;
  buffer_ += "\n\n";
  for (const std::string& h : heading_) Physical(h);
}

void PageWriter::NewPage() { pageOpen_ = false; }

int PageWriter::BodyRoom() const {
  // The 2 are the title and the blank line after it: 65 lines with 3 headings leave 60.
  const int room = layout_.linesPerPage - (2 + static_cast<int>(heading_.size()));
  return room > 0 ? room : 1;
}

void PageWriter::KeepTogether(std::size_t lines) {
  if (layout_.linesPerPage == 0 || !pageOpen_) return;
  const std::size_t room = static_cast<std::size_t>(BodyRoom());
  // With room for 60 and 58 written, a block of 3 moves on. A block longer than a page stays,
  // since it would be split anyway.
  if (static_cast<std::size_t>(lineOnPage_) + lines > room && lines <= room) pageOpen_ = false;
}

void PageWriter::Physical(std::string_view text, std::size_t indent) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty()) {
    buffer_ += margin_;
    buffer_.append(indent, ' ');
    buffer_ += text;
  }
  buffer_ += '\n';
  if (buffer_.size() >= kBlock) Flush();
}

void PageWriter::BodyLine(std::string_view text, std::size_t indent) {
  if (!pageOpen_ || (layout_.linesPerPage > 0 && lineOnPage_ >= BodyRoom())) StartPage();
  Physical(text, indent);
  ++lineOnPage_;
}

void PageWriter::Line(std::string_view text, std::size_t hangAt) {
  const std::size_t width = layout_.width > 0 ? static_cast<std::size_t>(layout_.width) : 0;
  if (width == 0 || text.size() <= width || DisplayWidth(text) <= width) {
    BodyLine(text, 0);
    return;
  }
  const std::size_t indent = LeadingBlanks(text);
  // Folded parts go in under the text they continue (by default a little further in), always
  // leaving a quarter of the width for the text.
  const std::size_t wanted = hangAt == kDefaultHang ? indent + 4 : hangAt;
  const std::size_t hang = std::min(wanted, width - width / 4);
  pieces_.clear();
  do {
    const std::size_t room = pieces_.empty() ? width : width > hang ? width - hang : 0;
    // Room is 0 only at widths below 4; the rest then goes out unfolded, as a cut at 0 would never
    // shorten the text.
    if (DisplayWidth(text) <= room || room == 0) {
      pieces_.push_back(text);
      text = {};
    } else {
      const std::size_t cut = BreakPoint(text, room, pieces_.empty() ? indent + 1 : 1);
      pieces_.push_back(text.substr(0, cut));
      text.remove_prefix(cut);
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
  } while (!text.empty());
  if (pieces_.size() > 1) KeepTogether(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) BodyLine(pieces_[i], i == 0 ? 0 : hang);
}

}  // namespace talvo

/*
 * Draws the margin beside a source listing, in which brackets show how far each construct reaches.
 * The constructor copies the constructs, gives comments their depth and builds two indexes from
 * line to constructs, one for code brackets and one for comments. AddMargin then fills one row of
 * cells per line, laying brackets, comments, dividers and exit arrows over each other in that
 * order, while Margin and Continuation are thin wrappers around it.
 */
#include "talvo/reports/action_diagram.h"

#include <algorithm>
#include <string_view>

namespace talvo {
namespace {

// Each glyph fills two columns on screen, whatever its length in bytes, so that rows line up.
struct Glyphs {
  std::string_view blockTop;
  std::string_view conditionTop;
  std::string_view side;
  std::string_view bottom;
  std::string_view loopTop;
  std::string_view loopSide;
  std::string_view loopBottom;
  std::string_view divider;
  std::string_view exitHead;
  std::string_view exitLine;
  std::string_view commentTop;
  std::string_view commentSide;
  std::string_view commentBottom;
};

constexpr Glyphs kAscii{"+-", "+?", "| ", "+-", "+=", "| ", "+=", "|-", "<-", "--", ".-", ": ", "'-"};
constexpr Glyphs kLines{"\u250C\u2500", "\u250C?", "\u2502 ", "\u2514\u2500", "\u2554\u2550", "\u2551 ",
                        "\u255A\u2550", "\u251C\u2500", "\u25C4\u2500", "\u2500\u2500", "\u250C\u2504",
                        "\u2506 ", "\u2514\u2504"};

bool IsBracket(ConstructKind k) {
  return k == ConstructKind::Function || k == ConstructKind::Block || k == ConstructKind::Loop ||
         k == ConstructKind::Condition || k == ConstructKind::Switch || k == ConstructKind::Comment;
}

bool IsExit(ConstructKind k) {
  return k == ConstructKind::Return || k == ConstructKind::Break || k == ConstructKind::Continue ||
         k == ConstructKind::Goto;
}

}  // namespace

ActionDiagram::ActionDiagram(const SourceStructure& structure, bool lineDrawing, bool comments)
    : line_(lineDrawing) {
  std::size_t deepest = 0;
  for (const Construct& c : structure.constructs) {
    if (c.kind == ConstructKind::Comment && !comments) continue;
    // Comments do not widen the diagram here; their own depth is replaced below.
    if (c.kind != ConstructKind::Comment) deepest = std::max<std::size_t>(deepest, c.depth + 1u);
    constructs_.push_back(c);
  }
  std::uint32_t lastLine = 0;
  for (const Construct& c : constructs_) lastLine = std::max(lastLine, c.endLine);
  // This index must come before the comments' depths, which are looked up in it. It holds
  // positions in constructs_, so nothing may be added, removed or reordered from here on.
  brackets_ = Lines(lastLine, [](const Construct& c) { return IsBracket(c.kind) && c.kind != ConstructKind::Comment; });
  // A comment is drawn one level right of the code structure open where it starts.
  for (Construct& c : constructs_) {
    if (c.kind != ConstructKind::Comment) continue;
    std::uint16_t level = 0;
    // Kept within lastLine so that first[at + 1] exists even for a comment whose endLine lies
    // before its line.
    const std::uint32_t at = std::min(c.line, lastLine);
    for (std::uint32_t k = brackets_.first[at]; k < brackets_.first[at + 1]; ++k) {
      level = std::max<std::uint16_t>(level, static_cast<std::uint16_t>(constructs_[brackets_.items[k]].depth + 1));
    }
    c.depth = level;
  }
  comments_ = Lines(lastLine, [](const Construct& c) { return c.kind == ConstructKind::Comment; });
  // One column more than the deepest level: room for exits leaving it and for comments.
  if (!constructs_.empty()) columns_ = deepest + 1;
}

template <typename Wanted>
ActionDiagram::PerLine ActionDiagram::Lines(std::uint32_t lastLine, Wanted wanted) const {
  PerLine lines;
  lines.first.assign(lastLine + 2u, 0);
  for (const Construct& c : constructs_) {
    if (!wanted(c)) continue;
    for (std::uint32_t l = c.line; l <= c.endLine; ++l) ++lines.first[l + 1];
  }
  for (std::size_t l = 1; l < lines.first.size(); ++l) lines.first[l] += lines.first[l - 1];
  lines.items.resize(lines.first.back());
  // A write position for each line, moved on as its items are placed. Constructs are visited in
  // order, so each line's items keep that order.
  std::vector<std::uint32_t> next(lines.first.begin(), lines.first.end() - 1);
  for (std::size_t i = 0; i < constructs_.size(); ++i) {
    const Construct& c = constructs_[i];
    if (!wanted(c)) continue;
    for (std::uint32_t l = c.line; l <= c.endLine; ++l) lines.items[next[l]++] = static_cast<std::uint32_t>(i);
  }
  return lines;
}

std::string ActionDiagram::Margin(std::uint32_t line) const {
  std::string margin;
  AddMargin(margin, line, false);
  return margin;
}

std::string ActionDiagram::Continuation(std::uint32_t line) const {
  std::string margin;
  AddMargin(margin, line, true);
  return margin;
}

// Adds one row: the margin of the line itself, or with below the margin of a further row under it,
// where only brackets still open are drawn. With no columns nothing is added, not even the closing
// blank.
void ActionDiagram::AddMargin(std::string& out, std::uint32_t line, bool below) const {
  if (columns_ == 0) return;
  const Glyphs& g = line_ ? kLines : kAscii;
  // The row is built in a member reused from call to call, so calls on one diagram must not
  // overlap.
  std::vector<std::string_view>& cells = cells_;
  cells.assign(columns_, "  ");
  // The binary search needs constructs_ sorted by starting line, an order taken over from the
  // structure unchanged.
  auto first = std::lower_bound(constructs_.begin(), constructs_.end(), line,
                                [](const Construct& c, std::uint32_t l) { return c.line < l; });
  auto draw = [&](const Construct& c) {
    if (c.depth >= columns_) return;
    if (below && c.endLine == line) return;
    const bool loop = c.kind == ConstructKind::Loop;
    const bool comment = c.kind == ConstructKind::Comment;
    std::string_view glyph;
    // A bracket that starts and ends on one line gets its top glyph; the bottom is drawn only on a
    // later last line.
    if (below || (c.line < line && line < c.endLine)) {
      glyph = comment ? g.commentSide : loop ? g.loopSide : g.side;
    } else if (c.line == line) {
      glyph = comment ? g.commentTop
              : loop  ? g.loopTop
              : (c.kind == ConstructKind::Condition || c.kind == ConstructKind::Switch) ? g.conditionTop
                                                                                        : g.blockTop;
    } else {
      glyph = comment ? g.commentBottom : loop ? g.loopBottom : g.bottom;
    }
    cells[c.depth] = glyph;
  };
  // Later drawing wins a shared cell, so comments go over brackets. Lines beyond the index are
  // skipped and stay blank at full width.
  for (const PerLine* over : {&brackets_, &comments_}) {
    if (line + 1u >= over->first.size()) continue;
    for (std::uint32_t k = over->first[line]; k < over->first[line + 1]; ++k) draw(constructs_[over->items[k]]);
  }
  if (!below) {
    for (auto it = first; it != constructs_.end() && it->line == line; ++it) {
      if ((it->kind == ConstructKind::Branch || it->kind == ConstructKind::Case) && it->depth < columns_) {
        cells[it->depth] = g.divider;
      }
    }
    for (auto it = first; it != constructs_.end() && it->line == line; ++it) {
      if (!IsExit(it->kind)) continue;
      // The arrow starts one column right of the bracket it leaves and runs to the edge, over all
      // brackets between. With 4 columns and targetDepth 0, column 1 gets the head and columns 2
      // and 3 the line, in ASCII "<-----". Only the first exit on a line is drawn.
      for (std::size_t col = it->targetDepth + 1u; col < columns_; ++col) {
        cells[col] = col == it->targetDepth + 1u ? g.exitHead : g.exitLine;
      }
      break;
    }
  }
  for (const std::string_view cell : cells) out += cell;
  out += ' ';
}

}  // namespace talvo

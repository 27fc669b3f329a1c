#include "talvo/reports/action_diagram.h"

#include <algorithm>

namespace {

struct Glyphs {
  const char* blockTop;
  const char* conditionTop;
  const char* side;
  const char* bottom;
  const char* loopTop;
  const char* loopSide;
  const char* loopBottom;
  const char* divider;
  const char* exitHead;
  const char* exitLine;
  const char* commentTop;
  const char* commentSide;
  const char* commentBottom;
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
    if (c.kind != ConstructKind::Comment) deepest = std::max<std::size_t>(deepest, c.depth + 1u);
    constructs_.push_back(c);
  }
  std::uint32_t lastLine = 0;
  for (const Construct& c : constructs_) lastLine = std::max(lastLine, c.endLine);
  open_.resize(lastLine + 1);
  for (std::size_t i = 0; i < constructs_.size(); ++i) {
    const Construct& c = constructs_[i];
    if (!IsBracket(c.kind) || c.kind == ConstructKind::Comment) continue;
    for (std::uint32_t l = c.line; l <= c.endLine; ++l) open_[l].push_back(static_cast<std::uint32_t>(i));
  }
  // A comment is drawn one level right of the code structure open where it starts.
  for (std::size_t i = 0; i < constructs_.size(); ++i) {
    Construct& c = constructs_[i];
    if (c.kind != ConstructKind::Comment) continue;
    std::uint16_t level = 0;
    for (const std::uint32_t o : open_[c.line]) {
      level = std::max<std::uint16_t>(level, static_cast<std::uint16_t>(constructs_[o].depth + 1));
    }
    c.depth = level;
  }
  for (std::size_t i = 0; i < constructs_.size(); ++i) {
    const Construct& c = constructs_[i];
    if (c.kind != ConstructKind::Comment) continue;
    for (std::uint32_t l = c.line; l <= c.endLine; ++l) open_[l].push_back(static_cast<std::uint32_t>(i));
  }
  // One column more than the deepest level: room for exits leaving it and for comments.
  if (!constructs_.empty()) columns_ = deepest + 1;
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

void ActionDiagram::AddMargin(std::string& out, std::uint32_t line, bool below) const {
  if (columns_ == 0) return;
  const Glyphs& g = line_ ? kLines : kAscii;
  std::vector<const char*>& cells = cells_;
  cells.assign(columns_, "  ");
  auto first = std::lower_bound(constructs_.begin(), constructs_.end(), line,
                                [](const Construct& c, std::uint32_t l) { return c.line < l; });
  static const std::vector<std::uint32_t> kNone;
  for (const std::uint32_t index : line < open_.size() ? open_[line] : kNone) {
    const Construct& c = constructs_[index];
    if (c.depth >= columns_) continue;
    if (below && c.endLine == line) continue;
    const bool loop = c.kind == ConstructKind::Loop;
    const bool comment = c.kind == ConstructKind::Comment;
    const char* glyph;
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
  }
  if (!below) {
    for (auto it = first; it != constructs_.end() && it->line == line; ++it) {
      if ((it->kind == ConstructKind::Branch || it->kind == ConstructKind::Case) && it->depth < columns_) {
        cells[it->depth] = g.divider;
      }
    }
    for (auto it = first; it != constructs_.end() && it->line == line; ++it) {
      if (!IsExit(it->kind)) continue;
      for (std::size_t col = it->targetDepth + 1u; col < columns_; ++col) {
        cells[col] = col == it->targetDepth + 1u ? g.exitHead : g.exitLine;
      }
      break;
    }
  }
  for (const char* cell : cells) out += cell;
  out += ' ';
}

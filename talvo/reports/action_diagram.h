// Action diagrams: the structure of a source drawn in the left margin of its listing, from
// the constructs of the program model. Each level takes two columns:
//
//               ASCII    line drawing
//   block       +- | +-   ┌─ │ └─   (a function's body, a compound statement of its own)
//   condition   +? | +-   ┌? │ └─   (if; each else branch starts at a divider |- or ├─)
//   switch      +? | +-   ┌? │ └─   (each case and default label at a divider)
//   loop        += | +=   ╔═ ║ ╚═   (for, while, do)
//   exit        <- --     ◄─ ──     (return, break, continue, goto: drawn from the code out to the
//                                    level it leaves)
//   comment     .- : '-   ┌┄ ┆ └┄   (a comment over several lines, at the second -A level)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "talvo/model/structure.h"

namespace talvo {

class ActionDiagram {
 public:
  ActionDiagram(const SourceStructure& structure, bool lineDrawing, bool comments);
  // The margin for a line (all of the same width), empty when the source has no structure.
  std::string Margin(std::uint32_t line) const;
  // The margin that continues the structure under a line (for text added below it).
  std::string Continuation(std::uint32_t line) const;
  // The margin of a line, or the one continuing below it, added at the end of `out`.
  void AddMargin(std::string& out, std::uint32_t line, bool below) const;

 private:
  std::vector<Construct> constructs_;
  // Per line, the indexes of the constructs over it: entries first[l] to first[l + 1] of items.
  struct PerLine {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> items;
  };
  PerLine brackets_;  // the code structure over each line
  PerLine comments_;  // the comments over each line, drawn after it
  template <typename Wanted>
  PerLine Lines(std::uint32_t lastLine, Wanted wanted) const;
  std::size_t columns_ = 0;
  bool line_ = false;
  // The glyph of each column while a margin is drawn (the diagram belongs to one listing).
  mutable std::vector<std::string_view> cells_;
};

}  // namespace talvo

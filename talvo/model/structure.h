// The parts of the program model that the listings, metrics, identifier references and the
// class tree are written from: each function's details and metrics, the structure of every
// source (blocks, loops, conditions, exits, multi-line comments), the lines the preprocessor
// skipped, macro expansions, identifiers with their references, and classes with their bases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvo {

// Counted from the source as written (macros not expanded); see the analyser's README.
struct FunctionMetrics {
  std::uint32_t lines = 0;          // first line of the definition to its last
  std::uint32_t codeLines = 0;      // lines with code on them
  std::uint32_t commentLines = 0;   // lines with comment and no code
  std::uint32_t blankLines = 0;     // lines with neither
  std::uint32_t pathComplexity = 1; // 1 + if, for, while, case, ?:
  std::uint32_t logicOperators = 0; // && and ||
  std::uint32_t nesting = 0;        // deepest nesting of if, loops and switch
  std::uint32_t parameters = 0;
  std::uint32_t statements = 0;
  std::uint32_t LogicComplexity() const { return pathComplexity + logicOperators; }
};

// What only a function's definition tells.
struct FunctionDetails {
  FunctionMetrics metrics;
  std::uint32_t firstLine = 0;          // where the definition starts (its return type)
  std::string signature;                // the definition's head as written, blanks folded
  std::vector<std::string> parameters;  // each as written, e.g. "int n"
  std::string comment;                  // the comment block before it or at the head of its body
};

// The lines of one source: all, with code, with only comment, blank.
struct FileLines {
  std::uint32_t lines = 0;
  std::uint32_t codeLines = 0;
  std::uint32_t commentLines = 0;
  std::uint32_t blankLines = 0;
};

enum class ConstructKind : std::uint8_t {
  Function,   // a function's body
  Block,      // a compound statement of its own
  Loop,       // for, while, do
  Condition,  // if with its else branches
  Switch,
  Branch,     // the line where an else branch starts (a divider of its condition)
  Case,       // a case or default label (a divider of its switch)
  Return,     // early exits, each marked where it leaves
  Break,
  Continue,
  Goto,
  Comment,    // a comment over more than one line
};

// One element of a source's structure. Brackets (Function to Switch, Comment) run from `line`
// to `endLine` at nesting `depth` (0: a function's body); dividers and exits sit on one line.
// An exit leaves every level deeper than `targetDepth`.
struct Construct {
  std::uint32_t line = 0;
  std::uint32_t endLine = 0;
  ConstructKind kind = ConstructKind::Block;
  std::uint16_t depth = 0;
  std::uint16_t targetDepth = 0;
  auto operator<=>(const Construct&) const = default;
};

struct LineRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  auto operator<=>(const LineRange&) const = default;
};

// A macro used on a line and what it expands to (one level: macros in the result stay).
struct MacroUse {
  std::uint32_t line = 0;
  std::string text;  // "NAME(args) => expansion"
  auto operator<=>(const MacroUse&) const = default;
};

// What the listing of one source needs beyond its text.
struct SourceStructure {
  bool isSource = false;  // the file was analysed as a source (not only included)
  FileLines lines;
  std::vector<Construct> constructs;  // sorted by line, then depth
  std::vector<LineRange> skipped;     // false #if branches, sorted
  std::vector<MacroUse> expansions;   // sorted by line
};

enum class IdentifierKind : std::uint8_t {
  Global,      // a variable at file scope with external linkage
  Static,      // a variable at file scope, static
  Local,       // a variable inside a function
  Parameter,
  Member,      // a field of a struct, union or class
  Typedef,
  Constant,    // a #define without parameters
  Enumerator,
};

// The kind as the reports and the database's views name it.
inline const char* IdentifierKindName(IdentifierKind kind) {
  switch (kind) {
    case IdentifierKind::Global: return "global";
    case IdentifierKind::Static: return "static";
    case IdentifierKind::Local: return "local";
    case IdentifierKind::Parameter: return "parameter";
    case IdentifierKind::Member: return "member";
    case IdentifierKind::Typedef: return "typedef";
    case IdentifierKind::Constant: return "#define";
    case IdentifierKind::Enumerator: return "enumerator";
  }
  return "";
}

enum class Access : std::uint8_t {
  Read,
  Write,      // assigned
  ReadWrite,  // ++, --, compound assignment
  Address,    // its address taken
};

}  // namespace talvo

/*
 * Turns a parsed libclang translation unit into the listing, metrics, names, references and
 * classes of a UnitModel. One pass over the cursor tree hands function definitions, classes,
 * declarations, name uses and macros to their own handlers, which add what they find to the model.
 * Cursors give the structure; the files' tokens give what cursors leave out, such as the line of
 * an else, the text of a signature or the way a name is accessed. Uses of constant macros are held
 * back until the walk has recorded where functions begin and end, and only then tied to a
 * function. The parse rules switch parts of this work off.
 */
#include "talvo/parse/read_structure.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "talvo/parse/cursors.h"
#include "talvo/parse/file_tokens.h"
#include "talvo/parse/parse_unit.h"

namespace talvo {
namespace {

// Visits direct children only, since the visitor answers Continue and not Recurse: going deeper is
// up to fn, which lets the walks below pass depth and function along.
template <typename Fn>
void EachChild(CXCursor cursor, Fn&& fn) {
  VisitChildren(cursor, [&](CXCursor child) {
    fn(child);
    return CXChildVisit_Continue;
  });
}

// Collected into a vector because the statement code picks children by position from the end, as
// with the body of a loop or the else of an if.
std::vector<CXCursor> Children(CXCursor cursor) {
  std::vector<CXCursor> children;
  EachChild(cursor, [&](CXCursor c) { children.push_back(c); });
  return children;
}

struct Point {
  CXFile file = nullptr;
  std::string name;
  std::uint32_t line = 0;
  std::uint32_t offset = 0;
};

// For a location that comes from a macro's body, clang_getFileLocation gives the place where the
// macro was expanded. Use() relies on this to tell names written in the source from names a macro
// brought in.
Point At(CXSourceLocation location) {
  Point p;
  unsigned line = 0, column = 0, offset = 0;
  clang_getFileLocation(location, &p.file, &line, &column, &offset);
  p.line = line;
  p.offset = offset;
  return p;
}

// A class template counts as a class here, so its definition is read once as written and not per
// instantiation.
bool IsClass(CXCursorKind k) {
  return k == CXCursor_StructDecl || k == CXCursor_ClassDecl || k == CXCursor_UnionDecl ||
         k == CXCursor_ClassTemplate;
}

bool IsLoop(CXCursorKind k) {
  return k == CXCursor_ForStmt || k == CXCursor_WhileStmt || k == CXCursor_DoStmt || k == CXCursor_CXXForRangeStmt;
}

// A file's tokens (read when first needed) and the byte ranges the preprocessor skipped.
struct FileInfo {
  std::string name;
  CXTranslationUnit unit = nullptr;
  CXFile handle = nullptr;
  // Mutable so that the const Tokens() can fill it on first use. Files of which no token is asked
  // for are never tokenized.
  mutable std::unique_ptr<FileTokens> tokens;
  const FileTokens& Tokens() const {
    if (!tokens) tokens = std::make_unique<FileTokens>(unit, handle);
    return *tokens;
  }
  // Byte ranges, begin included and end excluded, used to leave tokens of false preprocessor
  // branches out of the decision counts. The line ranges beside them are for the listing.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> skippedOffsets;
  std::vector<LineRange> skippedLines;
  bool Skipped(std::uint32_t offset) const {
    for (const auto& [b, e] : skippedOffsets) {
      if (b <= offset && offset < e) return true;
    }
    return false;
  }
};

// Where a statement leaves to: the depths of the enclosing loops and switches.
struct Frame {
  // The depth at which the loop or switch itself stands; the statements in its body are one
  // deeper.
  std::uint16_t depth = 0;
  bool loop = false;
};

// State of one function while its definition is walked. The frames work as a stack: entering a
// loop or switch pushes one, leaving it pops it, so the last one is the innermost.
struct FunctionWalk {
  FileInfo* file = nullptr;
  std::string key;
  bool listed = false;  // its file is the source: its structure goes into the listing
  FunctionMetrics metrics;
  std::vector<Frame> frames;
};

// A use of a constant macro, kept with its byte offset so that ResolveMacroUses can look for the
// function around it once the function extents are known.
struct PendingUse {
  std::string identifierKey;
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t offset = 0;
};

struct MacroBody {
  bool withParameters = false;
  // False for a macro with an empty body, such as an include guard: it has no value, so it becomes
  // neither an identifier nor a reference.
  bool constant = false;  // no parameters, a value
  std::vector<std::string> parameters;
  std::vector<FileToken> body;
  std::string name;
};

// The bytes a function definition covers in a file, from the start of its declaration to the end
// of its body.
struct FunctionExtent {
  std::string file;
  std::uint32_t begin = 0, end = 0;
  std::string key;
};

// Holds the state of one run over one unit. The rules and the model are kept by reference, so both
// must outlive the reader, and the results are appended to what the model already holds.
class StructureReader {
 public:
  StructureReader(CXTranslationUnit unit, const ParseRules& rules, UnitModel& model)
      : unit_(unit), rules_(rules), model_(model) {}

  void Read() {
    // The functions must already be in the model: details are attached by key to entries listed
    // here, and a definition whose key is not found has its details dropped.
    for (std::size_t i = 0; i < model_.functions.size(); ++i) functionIndex_[model_.functions[i].key] = i;
    CXFile main = clang_getFile(unit_, model_.source.c_str());
    // When the unit does not know the source under the model's path, the file at the translation
    // unit's own location is taken instead.
    if (main == nullptr) {
      const CXCursor tu = clang_getTranslationUnitCursor(unit_);
      main = At(clang_getCursorLocation(tu)).file;
    }
    mainFile_ = main != nullptr ? &Info(main) : nullptr;
    if (mainFile_ != nullptr) {
      model_.structure.lines = mainFile_->Tokens().CountLines(1, mainFile_->Tokens().LineCount());
      model_.structure.skipped = mainFile_->skippedLines;
      AddComments();
    }
    Walk(clang_getTranslationUnitCursor(unit_), nullptr);
    // Has to follow the walk, because it searches the extents that the walk collects.
    ResolveMacroUses();
    // Comments were added before the walk, so the list is not yet in line order. Depth comes
    // second to put an outer construct before an inner one on the same line: for "if (x) return;"
    // in a function body, the condition has depth 1 and the return depth 2.
    std::sort(model_.structure.constructs.begin(), model_.structure.constructs.end(),
              [](const Construct& a, const Construct& b) {
                return std::tie(a.line, a.depth, a.endLine, a.kind) < std::tie(b.line, b.depth, b.endLine, b.kind);
              });
    std::sort(model_.structure.expansions.begin(), model_.structure.expansions.end());
  }

 private:
  // Finds or creates the entry for a file. The cleaned path is the key, so spellings that clean to
  // the same path share one entry, and FileInfo pointers can be compared to tell whether two
  // places are in the same file. The skipped ranges are fetched just once, when the entry is made.
  FileInfo& Info(CXFile file) {
    const std::string name = CleanPath(Take(clang_getFileName(file)));
    auto [it, added] = files_.try_emplace(name);
    FileInfo& info = it->second;
    if (added) {
      info.name = name;
      info.unit = unit_;
      info.handle = file;
      if (CXSourceRangeList* ranges = clang_getSkippedRanges(unit_, file)) {
        for (unsigned i = 0; i < ranges->count; ++i) {
          const Point b = At(clang_getRangeStart(ranges->ranges[i]));
          const Point e = At(clang_getRangeEnd(ranges->ranges[i]));
          info.skippedOffsets.push_back({b.offset, e.offset});
          // The directives that open and close a false branch are read; the lines between are not.
          if (e.line > b.line + 1) info.skippedLines.push_back({b.line + 1, e.line - 1});
        }
        clang_disposeSourceRangeList(ranges);
      }
      std::sort(info.skippedLines.begin(), info.skippedLines.end());
    }
    return info;
  }

  // Null means that the location has no file or lies in a system header, and callers then leave
  // the item out. The point is filled in either case.
  FileInfo* InfoAt(CXSourceLocation location, Point& point) {
    point = At(location);
    if (point.file == nullptr || clang_Location_isInSystemHeader(location) != 0) return nullptr;
    return &Info(point.file);
  }

  void AddConstruct(const FunctionWalk& f, ConstructKind kind, std::uint32_t line, std::uint32_t endLine,
                    std::size_t depth, std::size_t target = 0) {
    if (!f.listed || line == 0) return;
    model_.structure.constructs.push_back({line, std::max(line, endLine), kind, static_cast<std::uint16_t>(depth),
                                           static_cast<std::uint16_t>(target)});
  }

  void AddComments() {
    for (const FileToken& t : mainFile_->Tokens().All()) {
      // A comment that stays on one line is not a construct.
      if (t.kind == CXToken_Comment && t.endLine > t.line) {
        model_.structure.constructs.push_back({t.line, t.endLine, ConstructKind::Comment, 0, 0});
      }
    }
  }

  // The canonical cursor gives a declaration and its definition the same key. Where libclang has
  // no USR, the qualified name after a "?" takes its place.
  std::string FunctionKeyOf(CXCursor cursor) {
    const CXCursor canonical = clang_getCanonicalCursor(cursor);
    std::string key = Take(clang_getCursorUSR(canonical));
    return key.empty() ? "?" + QualifiedName(canonical) : key;
  }

  // The key of the function references outside every function go to, or empty when none.
  std::string NullFunction(const std::string& file) {
    if (!rules_.nullFunctions) return {};
    const std::string key = "(null)@" + file;
    // The size is read before the push_back, so it is the index the new entry will get. There is
    // one such function per file, created at the first reference that needs it.
    if (functionIndex_.try_emplace(key, model_.functions.size()).second) {
      UnitFunction f;
      f.key = key;
      f.name = "(null)";
      f.kind = FunctionKind::Null;
      f.defined = true;
      f.place = {file, 0};
      model_.functions.push_back(std::move(f));
    }
    return key;
  }

  void Walk(CXCursor parent, FunctionWalk* function) {
    EachChild(parent, [&](CXCursor c) { Node(c, function); });
  }

  // Sends a cursor to its handler. Handlers called with return deal with the whole subtree
  // themselves; the others fall through to Walk at the end, so that the methods of a class and the
  // initializer of a variable are visited too. The function is null outside function definitions.
  void Node(CXCursor c, FunctionWalk* function) {
    const CXCursorKind kind = clang_getCursorKind(c);
    if (kind == CXCursor_MacroDefinition) return MacroDefinition(c);
    if (kind == CXCursor_MacroExpansion) return MacroUse(c);
    if (kind == CXCursor_InclusionDirective) return;
    // Drops whole subtrees of system headers at their top declaration, which keeps the walk small.
    if (clang_isDeclaration(kind) && clang_Location_isInSystemHeader(clang_getCursorLocation(c)) != 0) return;
    if (IsFunctionKind(kind) && clang_isCursorDefinition(c)) return FunctionDefinition(c);
    if (IsClass(kind) && clang_isCursorDefinition(c) && rules_.readClasses) ClassDefinition(c);
    if (kind == CXCursor_VarDecl || kind == CXCursor_FieldDecl || kind == CXCursor_TypedefDecl ||
        kind == CXCursor_EnumConstantDecl) {
      Declaration(c, function);
    }
    if (kind == CXCursor_DeclRefExpr || kind == CXCursor_MemberRefExpr || kind == CXCursor_TypeRef) {
      Use(c, function);
    }
    // The compound body of a function does not come this way, since FunctionDefinition takes it
    // itself. What does is a statement among its other children, such as the try of a
    // function-try-block.
    if (function != nullptr && clang_isStatement(kind)) return Statement(c, *function);
    Walk(c, function);
  }

  // ---- functions and their structure

  void FunctionDefinition(CXCursor c) {
    const std::string key = FunctionKeyOf(c);
    const CXSourceRange extent = clang_getCursorExtent(c);
    Point begin, end;
    FileInfo* file = InfoAt(clang_getRangeStart(extent), begin);
    end = At(clang_getRangeEnd(extent));
    if (file == nullptr) return;
    // Recorded before the rules are looked at, so macro uses find their function even when no
    // details are read. It also comes before the children are walked, which puts an outer function
    // ahead of one nested in it.
    extents_.push_back({file->name, begin.offset, end.offset, key});

    FunctionWalk walk;
    walk.file = file;
    walk.key = key;
    walk.listed = file == mainFile_;
    CXCursor body = clang_getNullCursor();
    FunctionDetails details;
    for (const CXCursor child : Children(c)) {
      const CXCursorKind k = clang_getCursorKind(child);
      if (k == CXCursor_ParmDecl) {
        if (rules_.readDetails) details.parameters.push_back(TextOf(*file, clang_getCursorExtent(child)));
        Declaration(child, &walk);
      } else if (k == CXCursor_CompoundStmt) {
        body = child;
      } else {
        Node(child, &walk);
      }
    }
    if (!rules_.readDetails) {
      // Only the identifiers: no structure, no metrics, the file's tokens not read.
      if (!clang_Cursor_isNull(body)) Expression(body, walk, 0, 0);
      return;
    }
    const std::vector<FileToken>& tokens = file->Tokens().All();
    const std::size_t first = file->Tokens().IndexAt(begin.offset);
    // The signature runs up to the opening brace, so that of a constructor includes its
    // initializer list. Without a compound body it runs to the end of the definition.
    const Point bodyAt = clang_Cursor_isNull(body) ? end : At(clang_getCursorLocation(body));
    details.signature = JoinTokens(tokens, first, file->Tokens().IndexAt(bodyAt.offset));
    details.comment = CommentOf(*file, first, bodyAt.offset);
    walk.metrics.parameters = static_cast<std::uint32_t>(details.parameters.size());
    details.firstLine = begin.line;
    if (!clang_Cursor_isNull(body)) {
      // Starts at the line of the brace and not at the signature, which firstLine covers. The
      // function has depth 0 and the statements directly in it have depth 1.
      AddConstruct(walk, ConstructKind::Function, bodyAt.line, end.line, 0);
      Compound(body, walk, 1, 0);
    }
    const FileLines lines = file->Tokens().CountLines(begin.line, end.line);
    walk.metrics.lines = lines.lines;
    walk.metrics.codeLines = lines.codeLines;
    walk.metrics.commentLines = lines.commentLines;
    walk.metrics.blankLines = lines.blankLines;
    CountDecisions(*file, first, end.offset, walk.metrics);
    details.metrics = walk.metrics;
    const auto at = functionIndex_.find(key);
    if (at != functionIndex_.end()) model_.functions[at->second].details = std::move(details);
  }

  std::string TextOf(const FileInfo& file, CXSourceRange range) {
    const std::uint32_t b = At(clang_getRangeStart(range)).offset;
    const std::uint32_t e = At(clang_getRangeEnd(range)).offset;
    return JoinTokens(file.Tokens().All(), file.Tokens().IndexAt(b), file.Tokens().IndexAt(e));
  }

  // The comments right before the definition (one after the other, no code between), or
  // else those at the head of its body.
  static std::string CommentOf(const FileInfo& file, std::size_t first, std::uint32_t bodyOffset) {
    const std::vector<FileToken>& t = file.Tokens().All();
    std::size_t from = first;
    while (from > 0 && t[from - 1].kind == CXToken_Comment &&
           t[from - 1].endLine + 1 >= (from < t.size() ? t[from].line : t[from - 1].endLine)) {
      --from;
    }
    std::size_t to = first;
    if (from == first) {
      const std::size_t brace = file.Tokens().IndexAt(bodyOffset);
      from = to = brace + 1;
      while (to < t.size() && t[to].kind == CXToken_Comment) ++to;
    }
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : "\n") + t[i].text;
    return text;
  }

  // 1 + if, for, while, case, ?: as written; && and || (also "and", "or") apart.
  static void CountDecisions(const FileInfo& file, std::size_t first, std::uint32_t end, FunctionMetrics& m) {
    const std::vector<FileToken>& t = file.Tokens().All();
    m.pathComplexity = 1;
    m.logicOperators = 0;
    for (std::size_t i = first; i < t.size() && t[i].offset < end; ++i) {
      // Tokens in a false #if branch are in the file but not in the compiled function.
      if (file.Skipped(t[i].offset)) continue;
      const std::string& s = t[i].text;
      if (t[i].kind == CXToken_Keyword) {
        if (s == "if" || s == "for" || s == "while" || s == "case") ++m.pathComplexity;
        if (s == "and" || s == "or") ++m.logicOperators;
      } else if (t[i].kind == CXToken_Punctuation) {
        if (s == "?") ++m.pathComplexity;
        if (s == "&&" || s == "||") ++m.logicOperators;
      }
    }
  }

  static std::uint32_t LineOf(CXCursor c) { return At(clang_getCursorLocation(c)).line; }
  static std::uint32_t EndLineOf(CXCursor c) { return At(clang_getRangeEnd(clang_getCursorExtent(c))).line; }

  // Blocks and labels only hold other statements, which are counted on their own, so counting them
  // as well would count the same code twice.
  static bool CountsAsStatement(CXCursorKind k) {
    return k != CXCursor_CompoundStmt && k != CXCursor_NullStmt && k != CXCursor_CaseStmt &&
           k != CXCursor_DefaultStmt && k != CXCursor_LabelStmt;
  }

  // A compound statement's statements, at `depth`.
  void Compound(CXCursor c, FunctionWalk& f, std::size_t depth, std::size_t control) {
    for (const CXCursor child : Children(c)) {
      if (CountsAsStatement(clang_getCursorKind(child))) ++f.metrics.statements;
      StatementAt(child, f, depth, control);
    }
  }

  // The body of a loop or a branch: a compound is the construct's own, anything else one statement.
  void Body(CXCursor c, FunctionWalk& f, std::size_t depth, std::size_t control) {
    if (clang_getCursorKind(c) == CXCursor_CompoundStmt) return Compound(c, f, depth, control);
    if (CountsAsStatement(clang_getCursorKind(c))) ++f.metrics.statements;
    StatementAt(c, f, depth, control);
  }

  // Entry for statements reached through Node, where no depth is passed down: it is one more than
  // that of the innermost open loop or switch, or 1 when none is open.
  void Statement(CXCursor c, FunctionWalk& f) { StatementAt(c, f, f.frames.empty() ? 1 : f.frames.back().depth + 1, 0); }

  // One statement (or expression) at `depth` inside `control` nested if, loop and switch.
  void StatementAt(CXCursor c, FunctionWalk& f, std::size_t depth, std::size_t control) {
    const CXCursorKind k = clang_getCursorKind(c);
    const auto d16 = static_cast<std::uint16_t>(depth);
    if (k == CXCursor_IfStmt) {
      f.metrics.nesting = std::max<std::uint32_t>(f.metrics.nesting, static_cast<std::uint32_t>(control + 1));
      AddConstruct(f, ConstructKind::Condition, LineOf(c), EndLineOf(c), depth);
      // Follows an else-if chain in a loop and not by recursion, so its links stay at one depth.
      // "if … else if … else" gives one Condition and two Branch constructs, and the nesting does
      // not grow along the chain.
      for (CXCursor branch = c;;) {
        const std::vector<CXCursor> parts = Children(branch);
        if (parts.size() < 2) break;
        // Three children do not prove an else: a variable declared in the condition is a child of
        // its own, next to the condition and the then part. The token before the last child
        // decides.
        const bool hasElse = parts.size() >= 3 && ElseBefore(f, parts.back()) != 0;
        const std::size_t thenIndex = hasElse ? parts.size() - 2 : parts.size() - 1;
        for (std::size_t i = 0; i < thenIndex; ++i) Expression(parts[i], f, depth, control);
        const CXCursor then = parts[thenIndex];
        Body(then, f, depth + 1, control + 1);
        if (!hasElse) break;
        const CXCursor other = parts.back();
        AddConstruct(f, ConstructKind::Branch, ElseBefore(f, other), 0, depth);
        if (clang_getCursorKind(other) != CXCursor_IfStmt) {
          Body(other, f, depth + 1, control + 1);
          break;
        }
        branch = other;
      }
      return;
    }
    if (IsLoop(k) || k == CXCursor_SwitchStmt) {
      f.metrics.nesting = std::max<std::uint32_t>(f.metrics.nesting, static_cast<std::uint32_t>(control + 1));
      AddConstruct(f, k == CXCursor_SwitchStmt ? ConstructKind::Switch : ConstructKind::Loop, LineOf(c), EndLineOf(c),
                   depth);
      const std::vector<CXCursor> parts = Children(c);
      if (parts.empty()) return;
      // A do loop has its body first, the others have it last. The parts of a for may be absent,
      // so the last position is the only one to rely on.
      const std::size_t bodyIndex = k == CXCursor_DoStmt ? 0 : parts.size() - 1;
      f.frames.push_back({d16, k != CXCursor_SwitchStmt});
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == bodyIndex) {
          Body(parts[i], f, depth + 1, control + 1);
        } else {
          Expression(parts[i], f, depth, control);
        }
      }
      f.frames.pop_back();
      return;
    }
    if (k == CXCursor_CaseStmt || k == CXCursor_DefaultStmt || k == CXCursor_LabelStmt) {
      if (k != CXCursor_LabelStmt && !f.frames.empty()) {
        std::uint16_t switchDepth = 0;
        // Looks past loops to the nearest switch, so that a case is listed at the depth of the
        // switch it belongs to and not at that of its statements.
        for (auto it = f.frames.rbegin(); it != f.frames.rend(); ++it) {
          if (!it->loop) {
            switchDepth = it->depth;
            break;
          }
        }
        AddConstruct(f, ConstructKind::Case, LineOf(c), 0, switchDepth);
      }
      // The last child is the labelled statement, those before it are the case values. "case 1:
      // case 2: f();" nests the second case in the first, which gives two Case constructs and one
      // counted statement.
      const std::vector<CXCursor> parts = Children(c);
      for (std::size_t i = 0; i + 1 < parts.size(); ++i) Expression(parts[i], f, depth, control);
      if (!parts.empty()) {
        if (CountsAsStatement(clang_getCursorKind(parts.back()))) ++f.metrics.statements;
        StatementAt(parts.back(), f, depth, control);
      }
      return;
    }
    if (k == CXCursor_CompoundStmt) {
      AddConstruct(f, ConstructKind::Block, LineOf(c), EndLineOf(c), depth);
      return Compound(c, f, depth + 1, control);
    }
    if (k == CXCursor_ReturnStmt || k == CXCursor_GotoStmt) {
      AddConstruct(f, k == CXCursor_ReturnStmt ? ConstructKind::Return : ConstructKind::Goto, LineOf(c), 0, depth, 0);
    } else if (k == CXCursor_BreakStmt || k == CXCursor_ContinueStmt) {
      std::uint16_t target = 0;
      for (auto it = f.frames.rbegin(); it != f.frames.rend(); ++it) {
        // A break stops at the innermost frame of either sort, a continue passes over switches to
        // a loop. In a switch at depth 2 within a while at depth 1, break gets target 2 and
        // continue gets target 1.
        if (it->loop || k == CXCursor_BreakStmt) {
          target = it->depth;
          break;
        }
      }
      AddConstruct(f, k == CXCursor_BreakStmt ? ConstructKind::Break : ConstructKind::Continue, LineOf(c), 0, depth,
                   target);
    }
    Expression(c, f, depth, control);
  }

  // What lies inside an expression or declaration: identifiers, references, lambdas' statements.
  void Expression(CXCursor c, FunctionWalk& f, std::size_t, std::size_t) {
    const CXCursorKind k = clang_getCursorKind(c);
    if (k == CXCursor_VarDecl || k == CXCursor_DeclRefExpr || k == CXCursor_MemberRefExpr || k == CXCursor_TypeRef) {
      if (k == CXCursor_VarDecl) Declaration(c, &f); else Use(c, &f);
    }
    EachChild(c, [&](CXCursor child) { Expression(child, f, 0, 0); });
  }

  // The line of the "else" before a branch, 0 when there is none.
  static std::uint32_t ElseBefore(const FunctionWalk& f, CXCursor other) {
    const Point p = At(clang_getRangeStart(clang_getCursorExtent(other)));
    const std::vector<FileToken>& t = f.file->Tokens().All();
    // Walks back from the start of the branch over comments alone; the first other token settles
    // it.
    for (std::size_t i = f.file->Tokens().IndexAt(p.offset); i > 0; --i) {
      if (t[i - 1].text == "else") return t[i - 1].line;
      if (t[i - 1].kind != CXToken_Comment) break;
    }
    return 0;
  }

  // ---- identifiers and references

  // An identifier declared in the source, or (`used`) one declared elsewhere that the unit
  // uses: a header's other declarations are not read, nor kept.
  void Declaration(CXCursor c, FunctionWalk* function, bool used = false) {
    if (!rules_.readIdentifiers) return;
    const CXCursorKind k = clang_getCursorKind(c);
    Point point;
    FileInfo* file = InfoAt(clang_getCursorLocation(c), point);
    if (file == nullptr || (file != mainFile_ && !used)) return;
    UnitIdentifier id;
    id.key = Take(clang_getCursorUSR(c));
    id.name = Take(clang_getCursorSpelling(c));
    // The insert stands last in the condition, so a nameless declaration does not enter the set.
    // After the first success, later calls for the same USR return here, which keeps one
    // identifier however often it is used.
    if (id.key.empty() || id.name.empty() || !declared_.insert(id.key).second) return;
    id.place = {file->name, point.line};
    id.type = Take(clang_getTypeSpelling(k == CXCursor_TypedefDecl ? clang_getTypedefDeclUnderlyingType(c)
                                                                   : clang_getCursorType(c)));
    if (k == CXCursor_ParmDecl) {
      id.kind = IdentifierKind::Parameter;
    } else if (k == CXCursor_FieldDecl) {
      id.kind = IdentifierKind::Member;
      id.owner = Take(clang_getCursorSpelling(clang_getCursorSemanticParent(c)));
      // libclang spells an unnamed struct or union as a phrase with spaces, or as nothing,
      // depending on its version.
      if (id.owner.empty() || id.owner.find(' ') != std::string::npos) id.owner = "(anonymous)";
    } else if (k == CXCursor_TypedefDecl) {
      id.kind = IdentifierKind::Typedef;
    } else if (k == CXCursor_EnumConstantDecl) {
      id.kind = IdentifierKind::Enumerator;
    } else if (function != nullptr) {
      id.kind = IdentifierKind::Local;
    } else {
      id.kind = clang_getCursorLinkage(c) == CXLinkage_Internal ? IdentifierKind::Static : IdentifierKind::Global;
    }
    if ((id.kind == IdentifierKind::Local || id.kind == IdentifierKind::Parameter) && function != nullptr) {
      id.functionKey = function->key;
    }
    // A local variable can be reached with no function walk at hand. It has no linkage, so the
    // test above calls it Global; its parent shows that it is local. Its functionKey stays empty.
    if (id.kind == IdentifierKind::Global && clang_getCursorSemanticParent(c).kind == CXCursor_FunctionDecl) {
      id.kind = IdentifierKind::Local;
    }
    model_.identifiers.push_back(std::move(id));
  }

  // Judges the access from the neighbouring tokens, first those after the name, then the one
  // before. Subscripts are stepped over, so in "a[i][j] = 0" the name a is written. In "p->x = 1"
  // x is written and p is read, as "->" follows p.
  static Access AccessAt(const std::vector<FileToken>& t, std::size_t i) {
    std::size_t j = i + 1;
    while (j < t.size() && t[j].text == "[") {
      int level = 0;
      for (; j < t.size(); ++j) {
        if (t[j].text == "[") ++level;
        if (t[j].text == "]" && --level == 0) break;
      }
      ++j;
    }
    if (j < t.size()) {
      const std::string& next = t[j].text;
      if (next == "=") return Access::Write;
      if (next == "++" || next == "--" || (next.size() >= 2 && next.back() == '=' && next != "==" && next != "!=" &&
                                           next != "<=" && next != ">=")) {
        return Access::ReadWrite;
      }
    }
    if (i > 0) {
      const std::string& before = t[i - 1].text;
      if (before == "++" || before == "--") return Access::ReadWrite;
      if (before == "&") {
        // An operand before the "&" makes it a bitwise and: "a & x" reads x, while "f(&x)" and
        // "return &x" take its address.
        const bool binary = i > 1 && (t[i - 2].kind == CXToken_Identifier || t[i - 2].kind == CXToken_Literal ||
                                      t[i - 2].text == ")" || t[i - 2].text == "]");
        if (!binary) return Access::Address;
      }
    }
    return Access::Read;
  }

  // Records a reference, then the identifier it names, which is how declarations from non-system
  // headers enter the model. Without an enclosing function the reference goes to the file's null
  // function, or is dropped if the rules want none.
  void Use(CXCursor c, FunctionWalk* function) {
    if (!rules_.readIdentifiers) return;
    const CXCursor referenced = clang_getCursorReferenced(c);
    if (clang_Cursor_isNull(referenced)) return;
    const CXCursorKind rk = clang_getCursorKind(referenced);
    if (rk != CXCursor_VarDecl && rk != CXCursor_ParmDecl && rk != CXCursor_FieldDecl &&
        rk != CXCursor_EnumConstantDecl && rk != CXCursor_TypedefDecl) {
      return;
    }
    if (clang_Location_isInSystemHeader(clang_getCursorLocation(referenced)) != 0) return;
    Point point;
    FileInfo* file = InfoAt(clang_getCursorLocation(c), point);
    if (file == nullptr) return;
    const std::string name = Take(clang_getCursorSpelling(referenced));
    const std::vector<FileToken>& t = file->Tokens().All();
    const std::size_t i = file->Tokens().IndexAt(point.offset);
    // Written inside a macro's body: not a reference at the place of use.
    if (i >= t.size() || t[i].offset != point.offset || t[i].text != name) return;
    UnitReference r;
    r.identifierKey = Take(clang_getCursorUSR(referenced));
    r.functionKey = function != nullptr ? function->key : NullFunction(file->name);
    if (r.functionKey.empty()) return;
    r.place = {file->name, point.line};
    // A typedef can only be named, so the tokens around it are not consulted.
    r.access = rk == CXCursor_TypedefDecl ? Access::Read : AccessAt(t, i);
    model_.references.push_back(std::move(r));
    // The current function is passed on only for parameters and variables declared in a function.
    // A global used inside a function would otherwise be recorded as a local of it.
    const bool inFunction = rk == CXCursor_ParmDecl || IsFunctionKind(clang_getCursorKind(clang_getCursorSemanticParent(referenced)));
    Declaration(referenced, inFunction ? function : nullptr, true);
  }

  // ---- macros: #define constants and their uses, and expansions kept for the listing

  // A macro defined in the source is read where it stands; one defined elsewhere when used.
  void MacroDefinition(CXCursor c) {
    if (!rules_.readIdentifiers && !rules_.keepExpanded) return;
    Point point;
    if (InfoAt(clang_getCursorLocation(c), point) == mainFile_) ReadMacro(c);
  }

  // Returns the macro's parts, or null for built-in macros and those of system headers. Results
  // are cached by USR, so a constant is added to the identifiers once, however many uses ask for
  // it.
  const MacroBody* ReadMacro(CXCursor c) {
    const std::string key = Take(clang_getCursorUSR(c));
    if (const auto known = macros_.find(key); known != macros_.end()) return &known->second;
    if (clang_Cursor_isMacroBuiltin(c) != 0) return nullptr;
    Point point;
    FileInfo* file = InfoAt(clang_getCursorLocation(c), point);
    if (file == nullptr) return nullptr;
    // The definition's own tokens: a header's many macros need not have the whole file read.
    const std::vector<FileToken> t = TokensIn(unit_, clang_getCursorExtent(c));
    if (t.empty()) return nullptr;
    MacroBody& m = macros_[key];
    std::size_t i = 0;
    m.name = t[i++].text;
    m.withParameters = clang_Cursor_isMacroFunctionLike(c) != 0;
    if (m.withParameters) {
      // For "#define MAX(a, b) …" i is at the "(" on entry; the loop steps past it, collects a and
      // b, and stops at the ")". The body starts after that.
      for (++i; i < t.size() && t[i].text != ")"; ++i) {
        if (t[i].text != ",") m.parameters.push_back(t[i].text == "..." ? "__VA_ARGS__" : t[i].text);
      }
      ++i;
    }
    for (; i < t.size(); ++i) {
      if (t[i].kind != CXToken_Comment) m.body.push_back(t[i]);
    }
    m.constant = !m.withParameters && !m.body.empty();
    if (m.constant && rules_.readIdentifiers) {
      UnitIdentifier id;
      id.key = key;
      id.name = m.name;
      id.kind = IdentifierKind::Constant;
      // A constant has no declared type, so its replacement text is stored here: "#define N 10"
      // gives "10".
      id.type = JoinTokens(m.body, 0, m.body.size());
      id.place = {file->name, point.line};
      model_.identifiers.push_back(std::move(id));
    }
    return &m;
  }

  // Serves two ends under separate rules: references to constants in non-system files, and the
  // expansion text, which is kept for the source file alone.
  void MacroUse(CXCursor c) {
    if (!rules_.readIdentifiers && !rules_.keepExpanded) return;
    const CXCursor definition = clang_getCursorReferenced(c);
    if (clang_Cursor_isNull(definition) || clang_Location_isInSystemHeader(clang_getCursorLocation(definition)) != 0) {
      return;
    }
    Point point;
    FileInfo* file = InfoAt(clang_getCursorLocation(c), point);
    if (file == nullptr) return;
    const MacroBody* macro = ReadMacro(definition);
    if (macro == nullptr) return;
    if (macro->constant && rules_.readIdentifiers) {
      uses_.push_back({Take(clang_getCursorUSR(definition)), file->name, point.line, point.offset});
    }
    if (!rules_.keepExpanded || file != mainFile_) return;
    const CXSourceRange extent = clang_getCursorExtent(c);
    const std::vector<FileToken>& t = file->Tokens().All();
    const std::size_t first = file->Tokens().IndexAt(point.offset);
    std::size_t last = file->Tokens().IndexAt(At(clang_getRangeEnd(extent)).offset);
    if (last < t.size() && t[last].offset < At(clang_getRangeEnd(extent)).offset + 1 && t[last].text == ")") ++last;
    model_.structure.expansions.push_back({point.line, JoinTokens(t, first, last) + " => " + Expand(*macro, t, first, last)});
  }

  // Replaces parameters in the body one level deep: a macro named in the body stays as it is.
  // Arguments are taken from the tokens between first, the macro's name, and last.
  static std::string Expand(const MacroBody& m, const std::vector<FileToken>& t, std::size_t first, std::size_t last) {
    std::vector<std::string> arguments;
    if (m.withParameters) {
      int level = 0;
      std::size_t start = first + 2;
      for (std::size_t i = first + 1; i < last; ++i) {
        const std::string& s = t[i].text;
        if (s == "(" || s == "[" || s == "{") ++level;
        if (s == ")" || s == "]" || s == "}") --level;
        // Level 1 is the macro's own parentheses, so just the commas there split arguments:
        // "MAX(f(a, b), c)" gives "f(a, b)" and "c". The closing ")" brings the level to 0 and
        // ends the last one.
        if ((level == 0 && s == ")") || (level == 1 && s == ",")) {
          // "F()" yields no argument, whereas the empty place in "F(, x)" is kept so that x stays
          // second.
          if (i > start || s == ",") arguments.push_back(JoinTokens(t, start, i));
          start = i + 1;
        }
      }
    }
    std::string text;
    for (std::size_t i = 0; i < m.body.size(); ++i) {
      std::string piece = m.body[i].text;
      const bool stringify = piece == "#" && i + 1 < m.body.size();
      if (stringify) piece = m.body[++i].text;
      for (std::size_t p = 0; p < m.parameters.size(); ++p) {
        if (piece == m.parameters[p]) piece = p < arguments.size() ? arguments[p] : "";
      }
      if (stringify) piece = "\"" + piece + "\"";
      if (piece == "##") continue;
      // The flag tells that a "##" stood before this piece, which joins it to the text so far.
      AppendToken(text, piece, i > 0 && m.body[i - 1].text == "##");
    }
    return text;
  }

  void ResolveMacroUses() {
    for (const PendingUse& use : uses_) {
      std::string function;
      for (const FunctionExtent& e : extents_) {
        // The search does not stop at the first hit, so the extent recorded last wins; where
        // extents nest, that is the inner one.
        if (e.file == use.file && e.begin <= use.offset && use.offset <= e.end) function = e.key;
      }
      if (function.empty()) function = NullFunction(use.file);
      if (function.empty()) continue;
      model_.references.push_back({use.identifierKey, function, {use.file, use.line}, Access::Read});
    }
  }

  // ---- classes

  void ClassDefinition(CXCursor c) {
    Point point;
    FileInfo* file = InfoAt(clang_getCursorLocation(c), point);
    if (file == nullptr || clang_Cursor_isAnonymous(c) != 0) return;
    UnitClass cls;
    cls.key = Take(clang_getCursorUSR(c));
    cls.name = QualifiedName(c);
    if (cls.key.empty() || cls.name.empty() || cls.name.find(' ') != std::string::npos) return;
    const CXCursorKind k = clang_getCursorKind(c);
    // A union is filed with the structs.
    cls.isStruct = k == CXCursor_StructDecl || k == CXCursor_UnionDecl;
    cls.place = {file->name, point.line};
    for (const CXCursor child : Children(c)) {
      if (clang_getCursorKind(child) != CXCursor_CXXBaseSpecifier) continue;
      CXCursor base = clang_getTypeDeclaration(clang_getCursorType(child));
      if (clang_Cursor_isNull(base)) base = clang_getCursorReferenced(child);
      UnitBase b;
      // The canonical declaration is used here as for functions, so the key is the same whichever
      // declaration of the base was found.
      b.key = Take(clang_getCursorUSR(clang_getCanonicalCursor(base)));
      b.name = clang_Cursor_isNull(base) ? Take(clang_getTypeSpelling(clang_getCursorType(child))) : QualifiedName(base);
      b.isVirtual = clang_isVirtualBase(child) != 0;
      switch (clang_getCXXAccessSpecifier(child)) {
        case CX_CXXPublic: b.access = "public"; break;
        case CX_CXXProtected: b.access = "protected"; break;
        case CX_CXXPrivate: b.access = "private"; break;
        default: break;
      }
      cls.bases.push_back(std::move(b));
    }
    model_.classes.push_back(std::move(cls));
  }

  CXTranslationUnit unit_;
  const ParseRules& rules_;
  UnitModel& model_;
  // A map, because mainFile_ and the function walks hold pointers to its entries, and these stay
  // valid while more files are added.
  std::map<std::string, FileInfo> files_;
  FileInfo* mainFile_ = nullptr;
  // Maps keys to positions and not to pointers, as model_.functions can grow and move when a null
  // function is added.
  std::map<std::string, std::size_t> functionIndex_;
  std::vector<FunctionExtent> extents_;
  std::set<std::string> declared_;
  std::map<std::string, MacroBody> macros_;
  std::vector<PendingUse> uses_;
};

}  // namespace

// The model must come with its source path and functions filled in. Macros are seen only if the
// unit was parsed with libclang's detailed preprocessing record, as otherwise the tree holds no
// macro cursors.
void ReadStructure(CXTranslationUnit unit, const ParseRules& rules, UnitModel& model) {
  StructureReader(unit, rules, model).Read();
}

}  // namespace talvo

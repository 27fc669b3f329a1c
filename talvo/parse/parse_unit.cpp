/*
 * Parses one source with libclang and fills its model with the functions, macros and calls found
 * there. ParseUnit reads the text, runs the compiler front end, collects errors and dependencies,
 * then lets UnitReader walk the syntax tree. The walk gathers calls, macro expansions and function
 * extents; Resolve afterwards decides whether a call belongs to a function or to a macro, since
 * that needs all of them. Paths pass through CleanPath, so that different spellings of a path
 * compare equal.
 */
#include "talvo/parse/parse_unit.h"

#include <clang-c/Index.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "talvo/parse/cursors.h"
#include "talvo/parse/nested_comments.h"
#include "talvo/parse/read_structure.h"

namespace talvo {
namespace {

struct FilePoint {
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t offset = 0;
};

// A location inside a macro's body is reported where the macro is expanded, while one inside a
// macro argument keeps its own place; Resolve relies on this to tell the two apart. The file stays
// empty when the location has none, as for an error in the command line.
FilePoint PointOf(CXSourceLocation location) {
  CXFile file = nullptr;
  unsigned line = 0, column = 0, offset = 0;
  clang_getFileLocation(location, &file, &line, &column, &offset);
  FilePoint point;
  if (file != nullptr) point.file = CleanPath(Take(clang_getFileName(file)));
  point.line = line;
  point.offset = offset;
  return point;
}


// A function definition's extent in its file, to find which function a macro is used in.
struct Extent {
  std::string file;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::string key;
};

struct MacroInfo {
  std::string key;
  std::string name;
  UnitPlace place;
  std::uint32_t endLine = 0;
  bool withParameters = false;
};

struct Expansion {
  // Points into macros_, a std::map, whose elements stay where they are as it grows.
  const MacroInfo* macro = nullptr;
  FilePoint point;
};

// A call or reference seen in the parse, resolved once every macro and extent is known.
struct PendingCall {
  std::string callerKey;  // empty: outside every function
  std::string calleeKey;
  FilePoint point;
  CallKind kind = CallKind::Direct;
};

// Reads one unit in two steps: the walk fills the containers below, then Resolve turns them into
// the model. The entities are moved out at the end, so a reader serves for one Read. The rules and
// the model are held by reference and must outlive it.
class UnitReader {
 public:
  UnitReader(const ParseRules& rules, UnitModel& model) : rules_(rules), model_(model) {}

  void Read(CXTranslationUnit unit) {
    Visit(clang_getTranslationUnitCursor(unit), std::string());
    Resolve();
  }

 private:
  bool InSystemHeader(CXCursor cursor) {
    return clang_Location_isInSystemHeader(clang_getCursorLocation(cursor)) != 0;
  }

  // `context` is the key of the function whose body is being walked, or empty outside every
  // function; it ends up as the caller of what is found there.
  void Visit(CXCursor parent, const std::string& context) {
    VisitChildren(parent, [&](CXCursor cursor) {
      Node(cursor, context);
      return CXChildVisit_Continue;
    });
  }

  void Node(CXCursor cursor, const std::string& context) {
    const CXCursorKind kind = clang_getCursorKind(cursor);
    if (kind == CXCursor_MacroDefinition) return MacroDefinition(cursor);
    if (kind == CXCursor_MacroExpansion) return MacroExpansionAt(cursor);
    if (kind == CXCursor_InclusionDirective) return;
    // Cuts off the whole subtree. Functions declared in system headers still get a record through
    // Entity when the sources call them.
    if (clang_isDeclaration(kind) && InSystemHeader(cursor)) return;
    if (IsFunctionKind(kind)) return FunctionNode(cursor);
    // The call comes before its children: CallNode notes the callee's name, which the walk then
    // reaches as a reference. The children are still visited, as arguments can hold calls of their
    // own.
    if (kind == CXCursor_CallExpr) CallNode(cursor, context);
    if (kind == CXCursor_DeclRefExpr || kind == CXCursor_MemberRefExpr) ReferenceNode(cursor, context);
    Visit(cursor, context);
  }

  // Gives the one record for a function, keyed by the USR of its canonical declaration, so that
  // declarations and definition meet in it. The place set here is that declaration's until
  // FunctionNode sees the definition. The reference stays valid while other records are added to
  // the map.
  UnitFunction& Entity(CXCursor declaration) {
    // A template's instance is counted as the template the sources define.
    const CXCursor pattern = clang_getSpecializedCursorTemplate(declaration);
    if (!clang_Cursor_isNull(pattern)) declaration = pattern;
    const CXCursor canonical = clang_getCanonicalCursor(declaration);
    std::string key = Take(clang_getCursorUSR(canonical));
    if (key.empty()) key = "?" + QualifiedName(canonical);
    auto [it, added] = entities_.try_emplace(key);
    UnitFunction& f = it->second;
    if (added) {
      f.key = key;
      f.name = QualifiedName(canonical);
      f.isStatic = clang_getCursorLinkage(canonical) == CXLinkage_Internal;
      const FilePoint point = PointOf(clang_getCursorLocation(canonical));
      f.place = {point.file, point.line};
    }
    return f;
  }

  // A definition supplies the place, the end line and the extent, and its body is walked with its
  // key as context. Any other declaration is walked with an empty context, so what a default
  // argument refers to, for instance, counts as outside every function.
  void FunctionNode(CXCursor cursor) {
    UnitFunction& f = Entity(cursor);
    const std::string key = f.key;
    const FilePoint point = PointOf(clang_getCursorLocation(cursor));
    if (clang_isCursorDefinition(cursor)) {
      const CXSourceRange range = clang_getCursorExtent(cursor);
      const FilePoint begin = PointOf(clang_getRangeStart(range));
      const FilePoint end = PointOf(clang_getRangeEnd(range));
      f.defined = true;
      f.place = {point.file, point.line};
      f.endLine = end.line;
      extents_.push_back({begin.file, begin.offset, end.offset, key});
      Visit(cursor, key);
      return;
    }
    if (rules_.trackDeclarations) f.declarations.push_back({point.file, point.line});
    Visit(cursor, std::string());
  }

  // The function a call or reference names, or null when it names none (a pointer, say).
  static bool NamesFunction(CXCursor referenced) {
    return !clang_Cursor_isNull(referenced) && IsFunctionKind(clang_getCursorKind(referenced));
  }

  // The callee's name in a call: the first child, through casts and parentheses.
  static CXCursor CalleeName(CXCursor call) {
    CXCursor found = clang_getNullCursor();
    CXCursor at = call;
    // For (f)(x) the way goes through the implicit cast and the parentheses to the name f, which
    // takes three rounds. Any other kind of node on the way ends the search with a null cursor.
    for (int depth = 0; depth < 8; ++depth) {
      CXCursor first = clang_getNullCursor();
      VisitChildren(at, [&](CXCursor child) {
        first = child;
        return CXChildVisit_Break;
      });
      if (clang_Cursor_isNull(first)) break;
      const CXCursorKind kind = clang_getCursorKind(first);
      if (kind == CXCursor_DeclRefExpr || kind == CXCursor_MemberRefExpr) {
        found = first;
        break;
      }
      if (kind != CXCursor_UnexposedExpr && kind != CXCursor_ParenExpr) break;
      at = first;
    }
    return found;
  }

  // A member the compiler declared itself (constructor, assignment, destructor), found where
  // its class is.
  static bool IsImplicit(CXCursor function) {
    const CXCursorKind kind = clang_getCursorKind(function);
    return (kind == CXCursor_Constructor || kind == CXCursor_CXXMethod || kind == CXCursor_Destructor) &&
           clang_equalLocations(clang_getCursorLocation(function),
                                clang_getCursorLocation(clang_getCursorSemanticParent(function))) != 0;
  }

  // Records a direct call when the callee is known as a function; a call through a pointer
  // variable refers to a variable and is left out. The point is that of the callee's name if there
  // is one, so a member call spread over lines gets the member's line.
  void CallNode(CXCursor cursor, const std::string& context) {
    const CXCursor referenced = clang_getCursorReferenced(cursor);
    if (!NamesFunction(referenced) || IsImplicit(referenced)) return;
    const CXCursor name = CalleeName(cursor);
    if (!clang_Cursor_isNull(name)) calleeNames_.insert(clang_hashCursor(name));
    const CXCursor at = clang_Cursor_isNull(name) ? cursor : name;
    const FilePoint point = PointOf(clang_getCursorLocation(at));
    if (point.file.empty()) return;
    pending_.push_back({context, Entity(referenced).key, point, CallKind::Direct});
  }

  // Depends on CallNode having run for the enclosing call: a name noted there is already counted
  // as a direct call. What remains is a function's name used as a value, such as f in p = f.
  void ReferenceNode(CXCursor cursor, const std::string& context) {
    if (!rules_.trackIndirect || calleeNames_.count(clang_hashCursor(cursor)) != 0) return;
    const CXCursor referenced = clang_getCursorReferenced(cursor);
    if (!NamesFunction(referenced)) return;
    const FilePoint point = PointOf(clang_getCursorLocation(cursor));
    if (point.file.empty()) return;
    pending_.push_back({context, Entity(referenced).key, point, CallKind::Indirect});
  }

  void MacroDefinition(CXCursor cursor) {
    if (clang_Cursor_isMacroBuiltin(cursor) || InSystemHeader(cursor)) return;
    const FilePoint point = PointOf(clang_getCursorLocation(cursor));
    if (point.file.empty()) return;
    MacroInfo& m = macros_[Take(clang_getCursorUSR(cursor))];
    m.key = Take(clang_getCursorUSR(cursor));
    m.name = Take(clang_getCursorSpelling(cursor));
    m.place = {point.file, point.line};
    m.endLine = PointOf(clang_getRangeEnd(clang_getCursorExtent(cursor))).line;
    m.withParameters = clang_Cursor_isMacroFunctionLike(cursor) != 0;
  }

  void MacroExpansionAt(CXCursor cursor) {
    const CXCursor definition = clang_getCursorReferenced(cursor);
    if (clang_Cursor_isNull(definition)) return;
    const auto macro = macros_.find(Take(clang_getCursorUSR(definition)));
    if (macro == macros_.end()) return;
    const FilePoint point = PointOf(clang_getRangeStart(clang_getCursorExtent(cursor)));
    expansions_.push_back({&macro->second, point});
  }

  // Whether calls in this macro's body stay with the macro rather than go to its user.
  bool KeepsItsCalls(const MacroInfo& m) const {
    if (!rules_.trackMacros) return false;
    // With macros tracked and expandMacros off, a macro with parameters keeps its calls; one
    // without keeps them if expandConstants is off as well. With expandMacros on, neither does.
    return m.withParameters ? !rules_.expandMacros : !(rules_.expandMacros || rules_.expandConstants);
  }

  // Both ends of an extent count as inside. An empty result means outside every function, which
  // AddCall then handles.
  std::string FunctionAt(const FilePoint& point) const {
    for (const Extent& e : extents_) {
      if (e.file == point.file && e.begin <= point.offset && point.offset <= e.end) return e.key;
    }
    return {};
  }

  void AddMacroFunction(const MacroInfo& m) {
    UnitFunction& f = entities_[m.key];
    f.key = m.key;
    f.name = m.name;
    f.kind = FunctionKind::Macro;
    f.defined = true;
    f.place = m.place;
    f.endLine = m.endLine;
  }

  // The pseudo-function of a file that holds what is referred to outside every function.
  std::string NullFunction(const std::string& file) {
    const std::string key = "(null)@" + file;
    UnitFunction& f = entities_[key];
    f.key = key;
    f.name = "(null)";
    f.kind = FunctionKind::Null;
    f.defined = true;
    f.place = {file, 0};
    return key;
  }

  void AddCall(std::string caller, const std::string& callee, const FilePoint& point, CallKind kind) {
    if (caller.empty()) {
      if (!rules_.nullFunctions) return;
      caller = NullFunction(point.file);
    }
    model_.calls.push_back({caller, callee, {point.file, point.line}, kind});
  }

  // Order matters: the calls come first, because macrosCalled must be complete before the
  // expansions are gone through, and the entities are moved out last, after macros and
  // pseudo-functions have joined them.
  void Resolve() {
    std::map<std::pair<std::string, std::uint32_t>, const MacroInfo*> expansionAt;
    for (const Expansion& e : expansions_) expansionAt.try_emplace({e.point.file, e.point.offset}, e.macro);
    std::unordered_set<std::string> macrosCalled;
    for (const PendingCall& call : pending_) {
      // Equal offsets mean that the call comes from the macro's body. In M(g()) a call written in
      // the body of M is reported where M starts, but g has an offset of its own and stays with
      // the function around it.
      const auto in = expansionAt.find({call.point.file, call.point.offset});
      const MacroInfo* macro = in == expansionAt.end() ? nullptr : in->second;
      // A macro that bears its callee's name, as a wrapper around the function may, is passed
      // over, and the call goes to the macro's user.
      if (macro != nullptr && macro->name != entities_[call.calleeKey].name && KeepsItsCalls(*macro)) {
        AddMacroFunction(*macro);
        model_.calls.push_back({macro->key, call.calleeKey, macro->place, call.kind});
        macrosCalled.insert(macro->key);
        continue;
      }
      AddCall(call.callerKey, call.calleeKey, call.point, call.kind);
    }
    for (const Expansion& e : expansions_) {
      const bool tracked = rules_.trackMacros && e.macro->withParameters;
      if (!tracked && macrosCalled.count(e.macro->key) == 0) continue;
      AddMacroFunction(*e.macro);
      AddCall(FunctionAt(e.point), e.macro->key, e.point, CallKind::Direct);
    }
    if (rules_.trackMacros) {
      for (const auto& [key, m] : macros_) {
        // Macros with parameters defined in the source itself are listed even when unused; those
        // from its headers must have been used.
        if (m.withParameters && m.place.file == model_.source) AddMacroFunction(m);
      }
    }
    for (auto& [key, f] : entities_) model_.functions.push_back(std::move(f));
  }

  const ParseRules& rules_;
  UnitModel& model_;
  std::map<std::string, UnitFunction> entities_;
  std::map<std::string, MacroInfo> macros_;
  std::vector<Expansion> expansions_;
  std::vector<Extent> extents_;
  std::vector<PendingCall> pending_;
  std::unordered_set<unsigned> calleeNames_;
};

std::uint32_t CountLines(const std::string& text) {
  std::uint32_t lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

// A source read without its headers can give thousands of errors; the first few tell the user
// what is wrong, the rest are counted.
constexpr std::size_t kWarningsPerUnit = 10;

// Spells out the first ten errors and counts the rest: 14 errors give ten messages and one saying
// 4 more errors.
void CollectWarnings(CXTranslationUnit unit, std::vector<std::string>& warnings) {
  const unsigned count = clang_getNumDiagnostics(unit);
  std::size_t more = 0;
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic d = clang_getDiagnostic(unit, i);
    if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error && warnings.size() == kWarningsPerUnit) {
      ++more;
    } else if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error) {
      const FilePoint point = PointOf(clang_getDiagnosticLocation(d));
      const std::string where = point.file.empty() ? std::string("(command line)")
                                                   : point.file + ":" + std::to_string(point.line);
      warnings.push_back(where + ": " + Take(clang_getDiagnosticSpelling(d)));
    }
    clang_disposeDiagnostic(d);
  }
  if (more > 0) warnings.push_back(warnings.back().substr(0, warnings.back().find(':')) + ": " +
                                   std::to_string(more) + " more errors");
}

// The headers a unit read, and those it looked for in vain, so that a later run can tell
// whether the unit would read the same text again.
void CollectDependencies(CXTranslationUnit unit, ParsedUnit& result) {
  std::set<std::string> read;
  clang_getInclusions(
      unit,
      [](CXFile file, CXSourceLocation*, unsigned depth, CXClientData data) {
        if (depth > 0) static_cast<std::set<std::string>*>(data)->insert(CleanPath(Take(clang_getFileName(file))));
      },
      &read);
  result.includes.assign(read.begin(), read.end());
  static const std::string notFound = "' file not found";
  const unsigned count = clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic d = clang_getDiagnostic(unit, i);
    const std::string text = Take(clang_getDiagnosticSpelling(d));
    // In 'a.h' file not found the text has 20 characters and the ending 16, counting the quote
    // that opens it, which leaves 3 for a.h.
    if (text.size() > notFound.size() + 1 && text[0] == '\'' &&
        text.compare(text.size() - notFound.size(), notFound.size(), notFound) == 0) {
      result.missing.emplace_back(PointOf(clang_getDiagnosticLocation(d)).file,
                                  text.substr(1, text.size() - notFound.size() - 1));
    }
    clang_disposeDiagnostic(d);
  }
}

std::size_t HeldBytes(CXTranslationUnit unit) {
  const CXTUResourceUsage usage = clang_getCXTUResourceUsage(unit);
  std::size_t bytes = 0;
  for (unsigned i = 0; i < usage.numEntries; ++i) bytes += usage.entries[i].amount;
  clang_disposeCXTUResourceUsage(usage);
  return bytes;
}

}  // namespace

// Works on the text alone and looks up no file. With /w as the working directory,
// /w/src/../inc/a.h loses /w/ and then src, giving inc/a.h. Leading .. parts of a relative path
// are kept.
std::string CleanPath(const std::string& path) {
  std::string p = path;
  // Fetched once, at the first call; a later change of directory is not noticed.
  static const std::string here = [] {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) + "/" : std::string();
  }();
  if (!here.empty() && p.compare(0, here.size(), here) == 0) p.erase(0, here.size());
  std::vector<std::string> parts;
  std::stringstream in(p);
  std::string part;
  const bool absolute = !p.empty() && p[0] == '/';
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) result += (i > 0 ? "/" : "") + parts[i];
  return result;
}

ParsedUnit ParseUnit(void* index, const std::string& source, const ParseRules& rules) {
  ParsedUnit result;
  result.model.source = CleanPath(source);
  std::ifstream in(source, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  result.lines = CountLines(text);
  const bool rewritten = rules.nestedComments && BlankNestedCommentDelimiters(text);

  const std::vector<std::string> arguments = ArgumentsFor(rules, source);
  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  // Refers to the source name and text without owning them, so both must live through the parse.
  // It is passed on if delimiters were blanked; otherwise libclang reads the file itself.
  CXUnsavedFile unsaved{source.c_str(), text.data(), static_cast<unsigned long>(text.size())};
  CXTranslationUnit unit = nullptr;
  // The preprocessing record supplies the macro cursors UnitReader needs; keeping going lets the
  // parse continue past a missing header.
  const unsigned options = CXTranslationUnit_DetailedPreprocessingRecord | CXTranslationUnit_KeepGoing;
  const CXErrorCode error =
      clang_parseTranslationUnit2(static_cast<CXIndex>(index), source.c_str(), argv.data(),
                                  static_cast<int>(argv.size()), rewritten ? &unsaved : nullptr,
                                  rewritten ? 1 : 0, options, &unit);
  // Returns without setting `parsed`; the warning is what tells the user.
  if (error != CXError_Success || unit == nullptr) {
    result.warnings.push_back(result.model.source + ":1: the compiler front end could not read this file");
    return result;
  }
  CollectWarnings(unit, result.warnings);
  CollectDependencies(unit, result);
  UnitReader(rules, result.model).Read(unit);
  if (rules.readStructure) ReadStructure(unit, rules, result.model);
  // Must be measured before the unit is disposed of.
  result.libclangBytes = HeldBytes(unit);
  clang_disposeTranslationUnit(unit);
  result.parsed = true;
  return result;
}

}  // namespace talvo

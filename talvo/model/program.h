// The program model: the files, functions, declarations, macros and calls of every analysed
// source, merged from the translation units into one sorted, numbered whole. Every report is
// written from it; the same sources and switches give the same model in any parse order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talvo/model/structure.h"

namespace talvo {

using FileId = std::int32_t;
using FunctionId = std::int32_t;
inline constexpr FileId kNoFile = -1;

// A place in a source: the file as the user named it (or as it was included) and a line.
struct Place {
  FileId file = kNoFile;
  std::uint32_t line = 0;
  auto operator<=>(const Place&) const = default;
};

enum class FunctionKind : std::uint8_t {
  Function,  // a C function or C++ function, method, constructor
  Macro,     // a #define with parameters tracked as a user function
  Null,      // "(null)": what a file's declarations refer to outside every function
};

struct Function {
  std::string name;  // as reports show it: C++ names qualified ("ns::Class::method")
  std::string key;   // unique across the program (libclang's USR; static ones carry their file)
  FunctionKind kind = FunctionKind::Function;
  bool isStatic = false;
  Place definition;                 // file kNoFile: not defined in the analysed sources
  std::uint32_t endLine = 0;        // the definition's last line
  std::vector<Place> declarations;  // prototypes and extern statements, sorted
  FunctionDetails details;          // of the definition
  bool Defined() const { return definition.file != kNoFile; }
};

enum class CallKind : std::uint8_t {
  Direct,    // a call
  Indirect,  // the function's address taken or its name used as a value
};

struct Call {
  FunctionId caller = 0;
  FunctionId callee = 0;
  Place place;  // where the call is written (for a call from a macro body: where it is used)
  CallKind kind = CallKind::Direct;
  auto operator<=>(const Call&) const = default;
};

// A list of indexes into Program::calls per function, all in one block: function f's are
// calls[starts[f]] up to calls[starts[f + 1]].
struct CallLists {
  std::vector<std::uint32_t> starts{0};
  std::vector<std::uint32_t> calls;
  std::span<const std::uint32_t> operator[](std::size_t f) const {
    return {calls.data() + starts[f], starts[f + 1] - starts[f]};
  }
};

using IdentifierId = std::int32_t;
inline constexpr FunctionId kNoFunction = -1;

// The texts of an identifier are numbers of the program's texts (Program::Text reads them):
// there are many identifiers, and their types and owners repeat.
struct Identifier {
  std::uint32_t name = 0;   // a member: its own name (the struct's tag is in `owner`)
  std::uint32_t type = 0;   // as declared; a constant: its value
  std::uint32_t owner = 0;  // a member: the tag of its struct, union or class
  Place definition;
  FunctionId function = kNoFunction;  // a local or parameter: its function
  IdentifierKind kind = IdentifierKind::Global;
};

struct Reference {
  IdentifierId identifier = 0;
  FunctionId function = kNoFunction;  // kNoFunction: outside every function
  Place place;
  Access access = Access::Read;
  auto operator<=>(const Reference&) const = default;
};

struct BaseClass {
  std::string name;
  std::int32_t id = -1;  // the base's index in Program::classes, -1: not in the sources
  bool isVirtual = false;
  std::string access;  // "public", "protected", "private"
};

struct ClassInfo {
  std::string name;  // qualified
  std::string key;
  bool isStruct = false;  // struct or union rather than class
  Place definition;
  std::vector<BaseClass> bases;  // in declaration order
};

struct Program {
  std::vector<std::string> files;   // sorted; FileId indexes it
  std::vector<Function> functions;  // sorted by name, then by definition place; FunctionId indexes it
  std::vector<Call> calls;          // sorted by caller, callee, place, kind; one entry per place
  // Per function, the indexes into `calls` of its calls out and of the calls into it, in the
  // order of `calls` (calls out: by callee, then place; calls into: by caller, then place).
  CallLists callsOut;
  CallLists callsIn;
  std::vector<SourceStructure> structure;  // per file (FileId); filled for the sources
  std::vector<Identifier> identifiers;     // sorted by name, then definition place
  std::vector<Reference> references;       // sorted by identifier, function, place, access
  std::vector<ClassInfo> classes;          // sorted by name, then definition place
  // The handles under which a keeper (model_parts.h) holds the parts of a function's details
  // or a file's structure that the program does not; 0 or missing: held here.
  std::vector<std::int64_t> keptDetails;    // per function
  std::vector<std::int64_t> keptStructure;  // per file
  // The identifiers' texts, each once, one after the other: text k is from textStarts[k] to
  // textStarts[k + 1].
  std::string textBytes;
  std::vector<std::size_t> textStarts{0};

  const std::string& FileName(FileId id) const;
  std::string_view Text(std::uint32_t text) const {
    return std::string_view(textBytes).substr(textStarts[text], textStarts[text + 1] - textStarts[text]);
  }
};

// Each function's calls out (by caller) or in (by callee) of `calls`, in call order.
CallLists ListCalls(const std::vector<Call>& calls, std::size_t functions, FunctionId Call::*end);
// Makes callsOut and callsIn from the program's calls.
void ListCalls(Program& program);

}  // namespace talvo

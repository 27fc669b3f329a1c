// What one translation unit contributes to the model, keyed by names rather than numbers so
// that units can be parsed apart and merged in any order.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "talvo/model/program.h"

struct UnitPlace {
  std::string file;
  std::uint32_t line = 0;
};

struct UnitFunction {
  std::string key;
  std::string name;
  FunctionKind kind = FunctionKind::Function;
  bool isStatic = false;
  bool defined = false;
  UnitPlace place;  // the definition, or the first declaration seen
  std::uint32_t endLine = 0;
  std::vector<UnitPlace> declarations;
};

struct UnitCall {
  std::string callerKey;
  std::string calleeKey;
  UnitPlace place;
  CallKind kind = CallKind::Direct;
};

struct UnitModel {
  std::string source;
  std::vector<UnitFunction> functions;
  std::vector<UnitCall> calls;
};

// Merges units as they finish, in any order, into the numbered, sorted program. A unit's own
// strings are given up as it is added; what several units share (a header's functions) is
// kept once.
class ModelBuilder {
 public:
  void Add(UnitModel&& unit);
  // Without `keepExternal` the functions no source defines are left out, and so are the calls
  // of them. The builder is empty afterwards.
  Program Finish(bool keepExternal);

 private:
  using Name = std::uint32_t;  // an interned key or file name
  struct Merged {
    UnitFunction function;
    std::set<std::pair<Name, std::uint32_t>> declarations;  // file, line
  };
  struct KeyedCall {
    Name caller, callee, file;
    std::uint32_t line;
    CallKind kind;
    auto operator<=>(const KeyedCall&) const = default;
  };
  Name Intern(const std::string& text);

  std::map<std::string, Name> names_;
  std::vector<const std::string*> texts_;
  std::map<Name, Merged> functions_;
  std::set<KeyedCall> calls_;
};

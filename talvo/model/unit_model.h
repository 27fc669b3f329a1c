// What one translation unit contributes to the model, keyed by names rather than numbers so
// that units can be parsed apart and merged in any order.
#pragma once

#include <string>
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

// Merges the units (in any order) into the numbered, sorted program. Without `keepExternal`
// the functions no source defines are left out, and so are the calls of them.
Program MergeUnits(const std::vector<UnitModel>& units, bool keepExternal);

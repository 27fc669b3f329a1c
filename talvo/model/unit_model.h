// What one translation unit contributes to the model, keyed by names rather than numbers so
// that units can be parsed apart and merged in any order.
#pragma once

#include <map>
#include <set>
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
  FunctionDetails details;  // when defined
};

struct UnitCall {
  std::string callerKey;
  std::string calleeKey;
  UnitPlace place;
  CallKind kind = CallKind::Direct;
};

struct UnitIdentifier {
  std::string key;
  std::string name;
  IdentifierKind kind = IdentifierKind::Global;
  std::string type;
  std::string owner;
  UnitPlace place;
  std::string functionKey;  // a local or parameter
};

struct UnitReference {
  std::string identifierKey;
  std::string functionKey;  // empty: outside every function
  UnitPlace place;
  Access access = Access::Read;
};

struct UnitBase {
  std::string key;
  std::string name;
  bool isVirtual = false;
  std::string access;
};

struct UnitClass {
  std::string key;
  std::string name;
  bool isStruct = false;
  UnitPlace place;
  std::vector<UnitBase> bases;
};

struct UnitModel {
  std::string source;
  std::vector<UnitFunction> functions;
  std::vector<UnitCall> calls;
  SourceStructure structure;  // of the source itself
  std::vector<UnitIdentifier> identifiers;
  std::vector<UnitReference> references;
  std::vector<UnitClass> classes;
};

// Merges the units (in any order) into the numbered, sorted program. Without `keepExternal`
// the functions no source defines are left out, and so are the calls of them.
Program MergeUnits(const std::vector<UnitModel>& units, bool keepExternal);

// The structure, identifiers, references and classes of the units, for MergeUnits.
void AddStructureFiles(const std::vector<UnitModel>& units, std::set<std::string>& fileNames);
void MergeStructure(const std::vector<UnitModel>& units, const std::map<std::string, FunctionId>& functionIds,
                    Program& program);

/*
 * Turns the run's settings into the rules and compiler arguments that parses go by. MakeParseRules
 * does the part that is the same for every source, and ArgumentsFor then puts the language of one
 * source in front of a copy of those shared arguments. The rules are not changed by ArgumentsFor,
 * so one set can serve many sources.
 */
#include "talvo/parse/parse_rules.h"

#include <cstdlib>
#include <strings.h>

namespace talvo {
namespace {

// Keywords that older compilers also accepted with a leading "_" or "__": with -~a 4 each is
// read as the keyword it stands for (or as nothing where it only named a memory model or a
// calling convention), so that such sources parse.
constexpr const char* kUnderscoreKeywords[] = {
    "_far=", "__far=", "_near=", "__near=", "_huge=", "__huge=", "_pascal=", "__pascal=",
    "_cdecl=", "__cdecl=", "_fastcall=", "__fastcall=", "_interrupt=", "__interrupt=",
    "_export=", "__export=", "_loadds=", "__loadds=", "_saveregs=", "__saveregs=",
    "_inline=inline", "_asm=asm", "_const=const", "_volatile=volatile", "_signed=signed",
};

// Judges by what follows the last dot. A capital C alone means C++ while a small one does not, so
// that test is exact; the others ignore case, and a.CPP counts as C++.
bool HasCppExtension(const std::string& source) {
  const std::size_t dot = source.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string ext = source.substr(dot + 1);
  if (ext == "C") return true;
  for (const char* cpp : {"cpp", "cc", "cxx", "c++", "hpp", "hh", "hxx"}) {
    if (strcasecmp(ext.c_str(), cpp) == 0) return true;
  }
  return false;
}

// Splits at colons and semicolons and drops empty pieces: /a:;/b gives -I/a and -I/b. The closing
// null counts as a separator too, so the last path is added before the loop ends.
void AddPathList(const char* list, std::vector<std::string>& arguments) {
  std::string path;
  for (const char* p = list;; ++p) {
    if (*p == ':' || *p == ';' || *p == '\0') {
      if (!path.empty()) arguments.push_back("-I" + path);
      path.clear();
      if (*p == '\0') break;
    } else {
      path += *p;
    }
  }
}

}  // namespace

ParseRules MakeParseRules(const RunSettings& settings) {
  const settings::OptionSet& o = settings.options;
  ParseRules rules;
  rules.trackMacros = o.trackMacroFunctions != 0;
  rules.trackLibrary = o.trackLibraryRefs != 0;
  rules.trackDeclarations = o.trackExternPrototypes != 0;
  rules.trackIndirect = o.trackIndirectRefs != 0;
  rules.expandMacros = o.macroExpansion == 205;
  rules.expandConstants = o.expandConstantsAlways != 0;
  rules.keepExpanded = o.keepExpandedInput != 0;
  rules.readDetails = o.listingMode == 102 || o.listingMode == 103 || o.metricsMode != 101 || o.commentBlockMode == 104 ||
                      (o.listingMode == 104 && (o.commentBlockMode == 102 || o.commentBlockMode == 103));
  rules.readIdentifiers = o.identSystemList != 0 || o.identFunctionSummary != 0 || o.identFunctionXref != 0 ||
                          o.identSystemXref != 0;
  rules.readClasses = o.classTreeMode == 201;
  // Built from the three flags above, so it has to come after them.
  rules.readStructure = rules.readDetails || rules.readIdentifiers || rules.readClasses;
  rules.nullFunctions = o.nullFunctionMode == 102;
  rules.nestedComments = o.allowNestedComments != 0;
  rules.cppEverywhere = o.cppParsing == 101;

  std::vector<std::string>& a = rules.arguments;
  a.push_back("-w");  // the compiler's warnings are not ours; errors are reported
  a.push_back("-ferror-limit=0");
  a.push_back(o.allowDollarInNames != 0 ? "-fdollars-in-identifiers" : "-fno-dollars-in-identifiers");
  if (o.ignoreLeadingUnderscore != 0) {
    for (const char* keyword : kUnderscoreKeywords) a.push_back(std::string("-D") + keyword);
  }
  // The user's defines follow the keyword ones, so for the same name the user's is the one in
  // force.
  for (const std::string& d : settings.defines) a.push_back("-D" + d);
  for (const std::string& path : settings.includePaths) a.push_back("-I" + path);
  // Added last, so these folders are searched after the ones given by the settings.
  if (settings.useIncludeVariable) {
    if (const char* include = std::getenv("INCLUDE")) AddPathList(include, a);
  }
  return rules;
}

std::vector<std::string> ArgumentsFor(const ParseRules& rules, const std::string& source) {
  std::vector<std::string> arguments;
  if (rules.cppEverywhere || HasCppExtension(source)) {
    arguments = {"-x", "c++", "-std=gnu++20"};
  } else {
    arguments = {"-x", "c", "-std=gnu17"};
  }
  arguments.insert(arguments.end(), rules.arguments.begin(), rules.arguments.end());
  return arguments;
}

}  // namespace talvo

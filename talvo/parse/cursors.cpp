/*
 * Copies libclang's strings into ordinary ones, sorts cursor kinds into functions and scopes, and
 * builds qualified names by walking up the semantic parents.
 */
#include "talvo/parse/cursors.h"

namespace talvo {

std::string Take(CXString s) {
  const char* text = clang_getCString(s);
  // The copy has to be made before the disposal, which may free the characters; a null text
  // becomes an empty string.
  std::string result = text != nullptr ? text : "";
  clang_disposeString(s);
  return result;
}

bool IsFunctionKind(CXCursorKind kind) {
  return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod || kind == CXCursor_Constructor ||
         kind == CXCursor_Destructor || kind == CXCursor_ConversionFunction ||
         kind == CXCursor_FunctionTemplate;
}

bool IsScopeKind(CXCursorKind kind) {
  return kind == CXCursor_Namespace || kind == CXCursor_ClassDecl || kind == CXCursor_StructDecl ||
         kind == CXCursor_UnionDecl || kind == CXCursor_ClassTemplate ||
         kind == CXCursor_ClassTemplatePartialSpecialization;
}

std::string QualifiedName(CXCursor cursor) {
  std::string name = Take(clang_getCursorSpelling(cursor));
  // A class template's constructor is spelt with the template's parameters: "Box<T>".
  if (!name.empty() && name.back() == '>' && name.rfind("operator", 0) != 0) name.erase(name.find('<'));
  // Scopes are put in front from the inside out: f, then B::f, then a::B::f. The walk ends at the
  // first parent that is no scope, such as a function or the unit itself.
  for (CXCursor parent = clang_getCursorSemanticParent(cursor); IsScopeKind(clang_getCursorKind(parent));
       parent = clang_getCursorSemanticParent(parent)) {
    std::string scope = Take(clang_getCursorSpelling(parent));
    // An unnamed namespace only says the name is the file's own: shown as static.
    if (scope.empty() && clang_getCursorKind(parent) == CXCursor_Namespace) continue;
    if (scope.empty()) scope = "(anonymous)";
    name = scope + "::" + name;
  }
  return name;
}

}  // namespace talvo

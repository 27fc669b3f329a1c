// Small helpers over libclang's cursors that the readings of a unit share.
#pragma once

#include <clang-c/Index.h>

#include <string>

namespace talvo {

// The text of a libclang string, which is disposed of.
std::string Take(CXString s);

bool IsFunctionKind(CXCursorKind kind);
// Namespaces, classes, structs, unions and class templates: what qualifies a name.
bool IsScopeKind(CXCursorKind kind);

// The name reports show: C++ names with their namespaces and classes.
std::string QualifiedName(CXCursor cursor);

// Calls fn(child) for each child; fn returns a CXChildVisitResult.
template <typename Fn>
void VisitChildren(CXCursor cursor, Fn&& fn) {
  clang_visitChildren(
      cursor,
      [](CXCursor child, CXCursor, CXClientData data) {
        return (*static_cast<Fn*>(data))(child);
      },
      &fn);
}

}  // namespace talvo

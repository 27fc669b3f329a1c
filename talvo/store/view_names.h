// The words the model tables under the database's views give the model's kinds.
#pragma once

#include "talvo/model/program.h"

namespace talvo {

inline const char* FunctionKindName(FunctionKind kind) {
  switch (kind) {
    case FunctionKind::Macro: return "macro";
    case FunctionKind::Null: return "null";
    case FunctionKind::Function: break;
  }
  return "function";
}

inline const char* AccessName(Access access) {
  switch (access) {
    case Access::Read: return "read";
    case Access::Write: return "write";
    case Access::ReadWrite: return "readwrite";
    case Access::Address: return "address";
  }
  return "";
}

inline const char* CallKindName(CallKind kind) { return kind == CallKind::Direct ? "call" : "address"; }

}  // namespace talvo

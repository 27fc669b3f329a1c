// The desktop program as the X11 tests start and find it.
#pragma once

#include <string>

namespace vantowin_test {

inline const std::string kProgram = std::string(VANTO_BINARY_DIR) + "/bin/VANTOwin";
inline const char* const kMainTitle = "VANTOwin  ( Windows based HELP for TALVO )";
inline const char* const kAboutTitle = "About VANTO ( HELP for TALVO )";

}  // namespace vantowin_test

// Nested comments (-~a 1): "/* a /* b */ c */" is one comment. The compiler reads comments the
// standard way, so the inner delimiters are blanked before it sees the text; every other
// character, and so every line and column, stays where it was.
#pragma once

#include <string>

namespace talvo {

// True when something was blanked.
bool BlankNestedCommentDelimiters(std::string& text);

}  // namespace talvo

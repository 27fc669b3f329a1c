/*
 * Walks the text once, keeping a comment depth and the quote that is open, and overwrites both
 * characters of an inner delimiter with spaces.
 */
#include "talvo/parse/nested_comments.h"

namespace talvo {

bool BlankNestedCommentDelimiters(std::string& text) {
  bool changed = false;
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (depth == 0) {
      if (quote != 0) {
        // Steps over the escaped character, so an escaped quote does not end the literal.
        if (c == '\\') ++i;
        else if (c == quote || c == '\n') quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '/' && next == '/') {
        while (i < text.size() && text[i] != '\n') ++i;
      } else if (c == '/' && next == '*') {
        depth = 1;
        ++i;
      }
      continue;
    }
    if (c == '/' && next == '*') {
      ++depth;
      text[i] = text[i + 1] = ' ';
      changed = true;
      ++i;
    } else if (c == '*' && next == '/') {
      // At depth 0 the closer is the outer one and stays.
      if (--depth > 0) {
        text[i] = text[i + 1] = ' ';
        changed = true;
      }
      ++i;
    }
  }
  return changed;
}

}  // namespace talvo

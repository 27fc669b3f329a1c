/*
 * Rejects a null or empty text, but only under the picture "NULL".
 */
#include "dialogs/field_check.h"

#include <cstring>

namespace dialogs {

int IsFieldComplete(const char* text, const char* picture) {
  if (std::strcmp(picture, "NULL") == 0) return text != nullptr && text[0] != '\0' ? 1 : 0;
  return 1;
}

}  // namespace dialogs

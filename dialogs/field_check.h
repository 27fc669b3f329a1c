// The required-field check of the file dialogs.
#pragma once

namespace dialogs {

// 1 when the text satisfies the picture, 0 otherwise. The picture "NULL" asks for any text that
// is not empty; no other picture is in use, and any other accepts every text.
int IsFieldComplete(const char* text, const char* picture);

}  // namespace dialogs

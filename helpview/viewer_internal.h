#pragma once
// Entries shared by the viewer's own files.
#include "helpview/topic_ref.h"
#include "toolkit/core/types.h"

namespace helpview {

// Shows a topic reached through Back, which is not remembered as visited again.
void DisplayTopicByBack(HWND hwnd, TopicRef reference);
// Handles a key press (key-down and character alike).
void HandleViewerKey(WPARAM key);
// Follows the cross-reference at a line and column, or looks up the word there.
void FollowAt(int line, int column);
// Looks up the text buffer as a topic name and shows it.
void LookupViewerName();
// Runs the search dialog; 1 on OK with the text in the text buffer.
int RunSearchDialog(HWND viewer);
// Makes the viewer window for the asking window; 0 on failure.
HWND CreateViewerWindow(HWND asking, bool dialogForm);

}  // namespace helpview

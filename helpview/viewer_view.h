#pragma once
// Drawing the topic shown, repainting after keys and topic changes, and the selection.
#include "helpview/topic_lines.h"

namespace helpview {

// Rows of the text area: the viewer's client height.
int TextRows();
bool LineVisible(int line);
void DrawLine(int line, int row);
// Draws every visible line and the selection, changing nothing (the paint message).
void DrawView();
// The repaint after a key or a topic change.
void RepaintView(bool full);
// Un-selects the selected cross-reference.
void Unselect();
void SelectHotspot(const HotspotPos& p, bool forced);
// Moves the view sideways by `delta` columns, kept within the largest offset.
void MoveSideways(int delta);

}  // namespace helpview

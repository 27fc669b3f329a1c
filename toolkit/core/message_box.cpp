#include "message_box.h"

#include <cstdio>

namespace {
MessageBoxSink currentSink = nullptr;
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  MessageBoxSink before = currentSink;
  currentSink = sink;
  return before;
}

const char* DefaultMessageBoxCaption() { return "Error"; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  if (currentSink != nullptr) return currentSink(owner, text, caption, style);
  // Until a screen is attached, a box is one line on standard error and answers OK.
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : DefaultMessageBoxCaption(),
               text != nullptr ? text : "");
  return IDOK;
}

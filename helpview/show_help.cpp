// ShowHelp: the help call of the DOS build, mapping commands and context numbers to topics.
#include <cstring>

#include "helpview/dialog_topics.h"
#include "helpview/viewer.h"
#include "helpview/viewer_internal.h"
#include "helpview/viewer_state.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {

std::string ContextTopic(LPARAM datum) {
  // Only a datum that fits in 16 bits is taken as a context number; a larger one leads to the main
  // index.
  if (HIWORD(datum) != 0) return "main_index";
  const TopicRef file = Viewer().helpFile;
  // ContextTopicName is given a test for whether a name exists in the open file, so the file must
  // be open by now.
  return ContextTopicName(LOWORD(datum), [file](const char* name) { return FindViewerTopic(file, name) != kNoViewerTopic; });
}

bool RegisterViewerClass() {
  WNDCLASS wc{};
  // Registering the same class name twice would fail, so an existing class counts as success.
  if (GetClassInfo(0, "Help", &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = HelpViewerProc;
  wc.lpszClassName = "Help";
  return RegisterClass(&wc) != 0;
}

}  // namespace

int ShowHelp(HWND asking, const char* file, UINT command, LPARAM datum) {
  ViewerState& v = Viewer();
  // Read before the viewer window can take the focus, so that it can be handed back after a modal
  // run.
  v.focusBefore = GetFocus();
  if (!RegisterViewerClass()) return 0;
  if (file == nullptr || file[0] == '\0' || OpenViewerFile(file) == 0) {
    if (command == HELP_QUIT) return 0;
    MessageBox(0, "The help file was not found", "Error", MB_ICONEXCLAMATION);
    return 0;
  }
  char key[128];
  const char* name = nullptr;
  std::string contextTopic;
  switch (command) {
    case HELP_QUIT:
      if (IsWindow(v.window)) DestroyWindow(v.window);
      v.window = 0;
      return 1;
    case HELP_INDEX: name = "h.index"; break;
    case HELP_HELPONHELP: name = "h.default"; break;
    case HELP_CONTEXT:
    case HELP_SETINDEX:
      contextTopic = ContextTopic(datum);
      name = contextTopic.c_str();
      break;
    case HELP_KEY: {
      const char* text = reinterpret_cast<const char*>(datum);
      key[0] = '\0';
      if (text != nullptr) {
        // strncpy adds no 0 when the keyword has 127 or more characters, so the last byte is set
        // by hand.
        std::strncpy(key, text, sizeof key - 1);
        key[sizeof key - 1] = '\0';
      }
      name = key;
      break;
    }
    case HELP_MULTIKEY: return 0;
    default: return 1;
  }
  // Looked up before a window is made, so a missing topic brings up the message but no new viewer
  // window.
  TopicRef r = FindViewerTopic(v.helpFile, name);
  if (r == kNoViewerTopic) {
    MessageBox(0, "The topic was not found", "Error", MB_OK);
    return 1;
  }
  bool created = false;
  if (!IsWindow(v.window)) {
    bool modal = IsDialogWindow(asking) != 0;
    HWND hwnd = CreateViewerWindow(asking, modal);
    if (hwnd == 0) return 0;
    v.window = hwnd;
    v.modal = modal;
    created = true;
    BringWindowToTop(hwnd);
    ShowWindow(hwnd, SW_SHOW);
  } else {
    if (IsIconic(v.window)) OpenIcon(v.window);
    BringWindowToTop(v.window);
  }
  if (!v.modal) SetFocus(v.window);
  // The topic goes in before the modal run; after it, the topic would wait until that call
  // returned.
  DisplayTopic(v.window, r);
  // Only the call that made the modal window runs it; a later call changes the topic shown and
  // returns.
  if (v.modal && created) {
    RunDialogWindow(v.window);
    if (IsWindow(v.focusBefore)) SetFocus(v.focusBefore);
  }
  return 1;
}

}  // namespace helpview

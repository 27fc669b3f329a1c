// Opening and closing the viewer's help file and looking names up for it.
#include <cstring>

#include "helpview/help_databases.h"
#include "base/ascii.h"
#include "helpview/help_file_name.h"
#include "helpview/topics.h"
#include "helpview/viewer.h"
#include "helpview/viewer_state.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/window_api.h"

namespace helpview {
namespace {


// Cuts the copy at size - 1 characters and ends it with a 0, so size must be at least 1.
void UpperCopy(char* out, std::size_t size, const char* in) {
  std::size_t i = 0;
  for (; in[i] != '\0' && i + 1 < size; ++i) out[i] = base::AsciiUpper(in[i]);
  out[i] = '\0';
}

// Closes the current file and opens the named one; the database reference or an error code.
TopicRef OpenNamedFile(const char* name) {
  ViewerState& v = Viewer();
  // The old file is closed before the new one is tried, so a failed open leaves the viewer with no
  // file and no topic.
  CloseViewerFile();
  char buffer[kFileNameBufferSize];
  std::size_t n = std::strlen(name);
  // Five bytes are held back for ".hlp" and the ending 0: at most 127 characters of the name go
  // into the 132-byte buffer.
  if (n > sizeof buffer - 5) n = sizeof buffer - 5;
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  if (NeedsHelpSuffix(buffer)) std::strcat(buffer, ".hlp");
  TopicRef r = OpenHelpDatabase(buffer);
  UpperCopy(v.upperFileName, sizeof v.upperFileName, buffer);
  return r;
}

}  // namespace

int OpenViewerFile(const char* name) {
  ViewerState& v = Viewer();
  TopicRef r = OpenNamedFile(name != nullptr ? name : "");
  if (!IsTopicRef(r)) {
    MessageBox(0, "Cannot open the help file", "Error", MB_OK);
    return 0;
  }
  v.helpFile = r;
  if (IsWindow(v.window)) EnableMenuItem(GetMenu(v.window), IDM_HELP_SEARCH, MF_BYCOMMAND | MF_ENABLED);
  return 1;
}

// A name may carry a file before a '!'. With GUIDE.HLP open, "guide.hlp!Intro" keeps the file and
// looks up Intro. A different file name closes GUIDE.HLP first, and the switch stays even when the
// topic is then not found.
TopicRef FindViewerTopic(TopicRef file, const char* name) {
  ViewerState& v = Viewer();
  // LookupTopic reads an empty name as a numbered target, so an empty one must not get that far.
  if (file == 0 || name == nullptr || name[0] == '\0') return kNoViewerTopic;
  const char* bang = std::strchr(name, '!');
  if (bang != nullptr) {
    char part[kFileNameBufferSize];
    char upper[kFileNameBufferSize];
    std::size_t n = static_cast<std::size_t>(bang - name);
    if (n >= sizeof part) n = sizeof part - 1;
    std::memcpy(part, name, n);
    part[n] = '\0';
    UpperCopy(upper, sizeof upper, part);
    name = bang + 1;
    if (std::strcmp(upper, v.upperFileName) != 0 && std::strcmp(upper, PathBaseName(v.upperFileName)) != 0) {
      TopicRef r = OpenNamedFile(part);
      if (!IsTopicRef(r)) return kNoViewerTopic;
      v.helpFile = r;
    }
    // The caller's reference may belong to the file just closed.
    file = v.helpFile;
    if (name[0] == '\0') return kNoViewerTopic;
  }
  TopicRef r = LookupTopic(name, file);
  return r == 0 ? kNoViewerTopic : r;
}

}  // namespace helpview

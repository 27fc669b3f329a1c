#include "settings/messages.h"

#include <cstdio>

#include "toolkit/core/message_box.h"

void ReportError(HWND owner, const char* text, std::int16_t number) {
  char message[256];
  std::snprintf(message, sizeof message, "%s%d", text, static_cast<int>(number));
  MessageBox(owner, message, "Error", MB_OK | MB_ICONSTOP);
}

void ReportSwitchProblem(HWND owner, const char* text) {
  MessageBox(owner, text, "Error", MB_OK | MB_ICONSTOP);
}

void ReportFileProblem(HWND owner, const char* text) {
  MessageBox(owner, text, "EXCLAIM", MB_OK | MB_ICONEXCLAMATION);
}

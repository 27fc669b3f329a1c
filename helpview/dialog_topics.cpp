#include "helpview/dialog_topics.h"

namespace {

constexpr const char* kDialogTopics[] = {
    "IDLG_SAVEAS",   "IDLG_ABOUT",    "IDLG_CPP",      "IDLG_NONANSI",  "IDLG_UNIX",     "IDLG_VERBOSE",
    "IDLG_DEFINE",   "IDLG_BEEPS",    "IDLG_COLOR",    "IDLG_NOTICES",  "IDLG_DISPLAY",  "IDLG_FUNCTION",
    "IDLG_COMMENTS", "IDLG_METRICS",  "IDLG_OUTPUT",   "IDLG_LIST",     "IDLG_REFERENC", "IDLG_GRAPHICS",
    "IDLG_REPORTS",  "IDLG_PAGE",     "IDLG_INCLUDES", "IDLG_DEFINES",  "IDLG_FILES",    "IDLG_CONTROLS",
    "IDLG_REFORMAT", "IDLG_BRACES",   "IDLG_INDENT",   "IDLG_RUN",      "IDLG_CPPTREE",  "IDLG_FILEOPEN",
};
constexpr unsigned long kFirstDialogContext = 10000, kDialogContextStep = 1000;
constexpr unsigned long kDialogTopicCount = sizeof kDialogTopics / sizeof kDialogTopics[0];

}  // namespace

const char* DialogTopicName(unsigned long context) {
  if (context < kFirstDialogContext) return nullptr;
  const unsigned long offset = context - kFirstDialogContext;
  if (offset % kDialogContextStep != 0 || offset / kDialogContextStep >= kDialogTopicCount) return nullptr;
  return kDialogTopics[offset / kDialogContextStep];
}

std::string ContextTopicName(unsigned long context, const std::function<bool(const char* name)>& fileHasTopic) {
  const std::string number = std::to_string(context);
  if (fileHasTopic && fileHasTopic(number.c_str())) return number;
  if (const char* topic = DialogTopicName(context)) return topic;
  return "main_index";
}

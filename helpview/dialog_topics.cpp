/*
 * Maps help context numbers to topic names with a fixed table of number and name pairs.
 * ContextTopicName first lets the caller's test look for a topic named by the number, then asks
 * DialogTopicName, which scans the table, so a file's own numbered topic overrides the built-in
 * one.
 */
#include "helpview/dialog_topics.h"

#include "base/resource_ids.h"

namespace helpview {
namespace {

struct DialogTopic {
  unsigned long context;
  const char* name;
};

// Each dialog's topic is named after the dialog: IDH_CPP has the topic "IDLG_CPP".
#define DIALOG_TOPIC(dialog) {IDH_##dialog, "IDLG_" #dialog}
constexpr DialogTopic kDialogTopics[] = {
    DIALOG_TOPIC(SAVEAS),
    DIALOG_TOPIC(ABOUT),
    DIALOG_TOPIC(CPP),
    DIALOG_TOPIC(NONANSI),
    DIALOG_TOPIC(UNIX),
    DIALOG_TOPIC(VERBOSE),
    DIALOG_TOPIC(DEFINE),
    DIALOG_TOPIC(BEEPS),
    DIALOG_TOPIC(COLOR),
    DIALOG_TOPIC(NOTICES),
    DIALOG_TOPIC(DISPLAY),
    DIALOG_TOPIC(FUNCTION),
    DIALOG_TOPIC(COMMENTS),
    DIALOG_TOPIC(METRICS),
    DIALOG_TOPIC(OUTPUT),
    DIALOG_TOPIC(LIST),
    DIALOG_TOPIC(REFERENC),
    DIALOG_TOPIC(GRAPHICS),
    DIALOG_TOPIC(REPORTS),
    DIALOG_TOPIC(PAGE),
    DIALOG_TOPIC(INCLUDES),
    DIALOG_TOPIC(DEFINES),
    DIALOG_TOPIC(FILES),
    DIALOG_TOPIC(CONTROLS),
    DIALOG_TOPIC(REFORMAT),
    DIALOG_TOPIC(BRACES),
    DIALOG_TOPIC(INDENT),
    DIALOG_TOPIC(RUN),
    DIALOG_TOPIC(CPPTREE),
    DIALOG_TOPIC(FILEOPEN),
};
#undef DIALOG_TOPIC

}  // namespace

const char* DialogTopicName(unsigned long context) {
  for (const DialogTopic& topic : kDialogTopics) {
    // The name is a string literal, so callers may keep the pointer and must not free it.
    if (topic.context == context) return topic.name;
  }
  return nullptr;
}

std::string ContextTopicName(unsigned long context, const std::function<bool(const char* name)>& fileHasTopic) {
  const std::string number = std::to_string(context);
  if (fileHasTopic && fileHasTopic(number.c_str())) return number;
  // Neither the dialog name nor the main_index fallback is checked with fileHasTopic, so the file
  // may lack the topic returned.
  if (const char* topic = DialogTopicName(context)) return topic;
  return "main_index";
}

}  // namespace helpview

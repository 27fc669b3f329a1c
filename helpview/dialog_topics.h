// The help topics of the dialogs, by their help context numbers.
#pragma once

#include <functional>
#include <string>

namespace helpview {

// The topic name of the dialog with this help context (IDH_CPP gives "IDLG_CPP"), or nullptr when
// the number is not a dialog's.
const char* DialogTopicName(unsigned long context);

// The topic a help context number asks for: the topic named by the number in decimal ("6150")
// when the file has one, otherwise the dialog topic of the number, otherwise "main_index".
std::string ContextTopicName(unsigned long context, const std::function<bool(const char* name)>& fileHasTopic);

}  // namespace helpview

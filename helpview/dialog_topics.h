// The help topics of the dialogs, by their help context numbers.
#pragma once

// The topic name of the dialog with this help context (10000 + 1000 x position), or nullptr when
// the number is not a dialog's.
const char* DialogTopicName(unsigned long context);

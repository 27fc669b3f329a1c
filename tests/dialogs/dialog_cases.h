// One run of every settings dialog: settings chosen before opening, what the dialog must show,
// what the user then does, and how OK must change the settings.
#pragma once

#include <string>
#include <vector>

#include "settings/option_set.h"
#include "toolkit/core/messages.h"

// A check box or radio button state (text null) or an edit field's text, trailing blanks aside.
struct Shown {
  int id;
  UINT checked;
  const char* text;
};

// A click on a control (text null), or the field cleared and the text typed.
struct UserStep {
  int id;
  const char* text;
};

struct DialogCase {
  const char* templateName;
  DLGPROC proc;
  int helpButton;
  DWORD helpContext;
  void (*prepare)(settings::OptionSet&);
  std::vector<Shown> shown;
  std::vector<UserStep> steps;
  void (*expect)(settings::OptionSet&);  // applied to the prepared settings: the result of OK
};

const std::vector<DialogCase>& DialogCases();

constexpr UINT On = 1;
constexpr UINT Off = 0;
inline Shown Box(int id, UINT state) { return {id, state, nullptr}; }
inline Shown Field(int id, const char* text) { return {id, 0, text}; }
inline UserStep ClickOn(int id) { return {id, nullptr}; }
inline UserStep TypeInto(int id, const char* text) { return {id, text}; }

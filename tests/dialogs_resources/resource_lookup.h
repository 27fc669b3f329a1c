// Lookups over the compiled resource sets of both builds, shared by the resource tests.
#pragma once

#include <cstring>
#include <string>

#include "toolkit/core/resource.h"
#include "toolkit/core/styles.h"

extern const ResourceSet VANTOdosResources;
extern const ResourceSet VANTOwinResources;

inline const DialogTemplate* FindDialog(const ResourceSet& set, const char* name) {
  for (int i = 0; i < set.dialogCount; ++i)
    if (std::strcmp(set.dialogs[i].name, name) == 0) return &set.dialogs[i];
  return nullptr;
}

inline const ControlTemplate* FindControl(const DialogTemplate& d, int id) {
  for (int i = 0; i < d.controlCount; ++i)
    if (d.controls[i].id == id) return &d.controls[i];
  return nullptr;
}

// What a control is, from its class and button kind; "?" for a class that does not fit the build.
inline std::string ControlRole(const ControlTemplate& c, bool dos) {
  struct Role {
    const char* role;
    const char* winClass;
    const char* dosClass;
    DWORD buttonKind;  // checked when the class is "Button"
  };
  static constexpr Role kRoles[] = {
      {"static", "CPStatic", "Static", 0},
      {"radio", "CPRadioButton", "Button", BS_AUTORADIOBUTTON},
      {"check", "CPCheckBox", "Button", BS_AUTOCHECKBOX},
      {"group", "CPCanvas", "Button", BS_GROUPBOX},
      {"edit", "Edit", "Edit", 0},
      {"list", "ListBox", "ListBox", 0},
      {"button", "Button", "Button", BS_PUSHBUTTON},
      {"defbutton", "Button", "Button", BS_DEFPUSHBUTTON},
  };
  for (const Role& r : kRoles) {
    const char* cls = dos ? r.dosClass : r.winClass;
    if (std::strcmp(c.className, cls) != 0) continue;
    bool buttonClass = std::strcmp(cls, "Button") == 0;
    bool windowsCpButton = !dos && cls[0] == 'C' && cls[1] == 'P' && r.buttonKind != 0;
    if ((buttonClass || windowsCpButton) && (c.style & BS_KINDMASK) != r.buttonKind) continue;
    return r.role;
  }
  return "?";
}

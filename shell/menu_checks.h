// The check marks of the menu items whose settings differ from "off".
#pragma once

#include "toolkit/core/types.h"

namespace shell {

void UpdateParsingChecks(HWND window);
void UpdateMessageChecks(HWND window);
void UpdateReportChecks(HWND window);
// All three, in the order Parsing, Messages, Reports.
void UpdateAllChecks(HWND window);

}  // namespace shell

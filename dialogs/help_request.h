// The private message that asks a dialog (or the main window) for help; both parameters 0.
#pragma once

#include "toolkit/core/messages.h"

namespace dialogs {

constexpr UINT WM_HELPREQUEST = WM_USER + 2;
static_assert(WM_HELPREQUEST == 1026);

}  // namespace dialogs

// The message-filter hook chain.
#include <algorithm>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_api.h"
#include "toolkit/core/kit_state.h"

// Keeps the message-filter hooks as a stack in the session and calls only the newest. Installing a
// hook returns the one below it, which the program keeps and hands to DefHookProc to pass a
// message on. Older hooks therefore run only when the newer one forwards.
HOOKPROC SetWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook || proc == nullptr) return nullptr;
  HOOKPROC before = Kit().session.filterHooks.empty() ? nullptr : Kit().session.filterHooks.back();
  Kit().session.filterHooks.push_back(proc);
  return before;
}

BOOL UnhookWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook) return FALSE;
  // Finds the oldest entry for the procedure: with A, B, A installed, removing A leaves B, A.
  auto it = std::find(Kit().session.filterHooks.begin(), Kit().session.filterHooks.end(), proc);
  if (it == Kit().session.filterHooks.end()) return FALSE;
  Kit().session.filterHooks.erase(it);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  return (*nextHook)(code, wParam, lParam);
}

bool CallMessageFilter(int code, MSG* msg) {
  // With no hook installed the message counts as not swallowed.
  if (Kit().session.filterHooks.empty()) return false;
  return Kit().session.filterHooks.back()(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}


// The message-filter hook chain.
#include <algorithm>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/kit_internal.h"
#include "toolkit/core/window_api.h"

namespace {

std::vector<HOOKPROC> filterHooks;

}  // namespace

void ResetHooks() { filterHooks.clear(); }

HOOKPROC SetWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook || proc == nullptr) return nullptr;
  HOOKPROC before = filterHooks.empty() ? nullptr : filterHooks.back();
  filterHooks.push_back(proc);
  return before;
}

BOOL UnhookWindowsHook(int hook, HOOKPROC proc) {
  if (hook != CurrentBuild().messageFilterHook) return FALSE;
  auto it = std::find(filterHooks.begin(), filterHooks.end(), proc);
  if (it == filterHooks.end()) return FALSE;
  filterHooks.erase(it);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  return (*nextHook)(code, wParam, lParam);
}

bool CallMessageFilter(int code, MSG* msg) {
  if (filterHooks.empty()) return false;
  return filterHooks.back()(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}


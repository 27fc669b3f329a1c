/*
 * Keeps one shared state record, built on the first call.
 */
#include "settings/settings_state.h"

namespace settings {

SettingsState& Settings() {
  static SettingsState state;
  return state;
}

}  // namespace settings

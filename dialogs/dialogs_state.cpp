/*
 * Holds the one record the dialogs share, built on first use.
 */
#include "dialogs/dialogs_state.h"

namespace dialogs {

DialogsState& Dialogs() {
  static DialogsState state;
  return state;
}

}  // namespace dialogs

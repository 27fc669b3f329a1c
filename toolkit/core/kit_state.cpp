/*
 * Creates the kit's single state record on the first call to its accessor.
 */
#include "toolkit/core/kit_state.h"

KitState& Kit() {
  static KitState state;
  return state;
}

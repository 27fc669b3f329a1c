/*
 * Builds the one reader state at the first call and returns that same object afterwards.
 */
#include "helpview/reader_state.h"

namespace helpview {

ReaderState& Reader() {
  static ReaderState state;
  return state;
}

}  // namespace helpview

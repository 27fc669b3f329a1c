// Everything the dialogs keep between calls, in one record behind one accessor: the host the
// program connected and the work record of the dialog open now.
#pragma once

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_work.h"

namespace dialogs {

struct DialogsState {
  DialogHost host;
  // Dialogs are modal, so one is open at a time; its opening resets this.
  DialogWork work{};
};

DialogsState& Dialogs();

}  // namespace dialogs

#include "dialogs/dialog_host.h"

#include "dialogs/dialogs_state.h"

namespace dialogs {

void SetDialogHost(const DialogHost& h) { Dialogs().host = h; }
const DialogHost& CurrentDialogHost() { return Dialogs().host; }

}  // namespace dialogs

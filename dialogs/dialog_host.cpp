/*
 * Keeps one copied host record that callers share until it is replaced.
 */
#include "dialogs/dialog_host.h"

namespace dialogs {
namespace {

constinit DialogHost host;

}  // namespace

void SetDialogHost(const DialogHost& h) { host = h; }
const DialogHost& CurrentDialogHost() { return host; }

}  // namespace dialogs

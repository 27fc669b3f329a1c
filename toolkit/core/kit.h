// Everything a program written against the kit includes.
#pragma once

#include "toolkit/core/build.h"
#include "toolkit/core/cell_api.h"
#include "toolkit/core/control_view.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/kit_resources.h"
#include "toolkit/core/menu.h"
#include "toolkit/core/message_box.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/styles.h"
#include "toolkit/core/types.h"
#include "toolkit/core/window_api.h"

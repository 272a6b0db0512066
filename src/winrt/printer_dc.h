#pragma once

#include "platform/base/handles.h"

namespace zem {

/// A DC of the printer that WIN.INI names as the default; null if there is none.
DcHandle PrinterDC();

}  // namespace zem

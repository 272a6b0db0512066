#pragma once

#include "platform/base/handles.h"

namespace zem::user {

/// Does what a click on the button does.
void ClickButton(WindowHandle button);

}  // namespace zem::user

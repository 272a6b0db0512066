#pragma once

#include <cstdint>

namespace zem::user {

bool HasHooks(int kind);

/// Calls the newest hook of the kind; 0 if there is none.
uint32_t CallHooks(int kind, int code, uint16_t wParam, uint32_t lParam);

}  // namespace zem::user

#pragma once

#include "platform/base/constants.h"
#include "platform/user/messages.h"

namespace zem::user {

/// Where a WM_HSCROLL or WM_VSCROLL wants to go. The caller keeps that inside its range.
inline int PositionAfterRequest(const Message& message, int position, int line, int page) {
  switch (message.wParam) {
    case SB_LINEUP:
      return position - line;
    case SB_LINEDOWN:
      return position + line;
    case SB_PAGEUP:
      return position - page;
    case SB_PAGEDOWN:
      return position + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return LowWord(message.lParam);
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return INT32_MAX;
    default:
      return position;
  }
}

}  // namespace zem::user

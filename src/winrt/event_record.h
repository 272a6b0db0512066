#pragma once

// What a program learns of the last message, through MENU(n) and the mouse functions.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/geometry.h"

namespace zem {

/// MENU(1).
enum EventCode : int32_t {
  kNoEvent = 0,
  kKeyEvent = 1,
  kMouseEvent = 2,
  kButtonHeldEvent = 3,  ///< In the current window.
  kCloseEvent = 4,
  kMinimisedEvent = 5,
  kMaximisedEvent = 6,
  kLineUpEvent = 7,
  kLineDownEvent = 8,
  kLineLeftEvent = 9,
  kLineRightEvent = 10,
  kPageUpEvent = 11,
  kPageDownEvent = 12,
  kPageLeftEvent = 13,
  kPageRightEvent = 14,
  kVerticalThumbEvent = 15,
  kHorizontalThumbEvent = 16,
  kMovedEvent = 17,
  kSizedEvent = 18,
  kMenuEvent = 20,
  kRedrawEvent = 21,
  kControlEvent = 30,
};

/// The n of MENU(n).
enum class EventEntry {
  CommandId,
  Code,
  ScreenX,
  ScreenY,
  Buttons,
  KeyOrDialog,  ///< The last character's scan word, or the number of a control's dialog.
  ControlId,
  Data0,  ///< These four: a position, a size, a window number or a rectangle, as the code says.
  Data1,
  Data2,
  Data3,
  MessageNumber,
  WordParameter,
  LongParameter,
  WindowNumber,
  Window,
  Time,
};

class EventRecord {
 public:
  int32_t& operator[](EventEntry entry) { return entries_[static_cast<size_t>(entry)]; }

  /// 0 for an entry that does not exist.
  int32_t Read(uint32_t index) const { return index < entries_.size() ? entries_[index] : 0; }

 private:
  static constexpr size_t kEntries = 21;

  std::array<int32_t, kEntries> entries_{};
};

inline EventRecord gEventRecord;

/// In the client coordinates of the current window.
inline Point gMousePosition;

/// Bits 0 to 2: the left, right and middle button are held. Bits 3 to 5: they were double-clicked.
inline uint16_t gMouseButtons = 0;

/// The last command that came from a menu. The editor's window notes its own here during a run.
inline uint16_t gLastMenuCommand = 0;

}  // namespace zem

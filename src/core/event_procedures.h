#pragma once

// The procedures that a program has armed with ON ... GOSUB and TRON.

#include "common/frames.h"
#include "common/handler_table.h"

namespace zem {

enum class EventSlot { Message, Key, Menu, Button, Break, Error, Trace };

/// A slot holds the address of a procedure's body. With a selector of 0 it arms none, and its
/// offset may say what is to happen instead.
class EventProcTable {
 public:
  FarAddress& operator[](EventSlot slot) { return slots_[static_cast<size_t>(slot)]; }
  bool IsArmed(EventSlot slot) { return SelectorOf((*this)[slot]) != 0; }

 private:
  std::array<FarAddress, static_cast<size_t>(EventSlot::Trace) + 1> slots_{};
};

inline EventProcTable gEventProcTable;

/// In the Break slot: ON BREAK CONT.
inline constexpr FarAddress kIgnoreBreak = 1;

/// Calls the slot's procedure, if one is armed. It returns to where the cursors stand now.
void CallEventProcedure(Cursors& cursors, EventSlot slot);

/// Calls the procedure for an event of the type that MENU(1) gives.
void DispatchEvent(Cursors& cursors, int eventType);

namespace core {
void InstallEventHandlers(HandlerTable& table);
}

}  // namespace zem

/*
 * Fills the slots of gEventProcTable from the ON tokens and enters the procedure that a slot
 * holds. Arming only stores an address popped from the value stack; the call comes later, when an
 * event or a break looks its slot up.
 */
#include "core/event_procedures.h"

#include "core/procedures.h"

namespace zem {
namespace {

// Types 2 and 3 share the Button slot, and a type without a case, such as 21, goes to Message.
EventSlot SlotForEvent(int eventType) {
  constexpr int kKeyEvent = 1;
  constexpr int kButtonEvent = 2;
  constexpr int kFrameButtonEvent = 3;
  constexpr int kMenuEvent = 20;
  switch (eventType) {
    case kKeyEvent:
      return EventSlot::Key;
    case kButtonEvent:
    case kFrameButtonEvent:
      return EventSlot::Button;
    case kMenuEvent:
      return EventSlot::Menu;
    default:
      return EventSlot::Message;
  }
}

template <EventSlot kSlot>
void Arm(Cursors& cursors) {
  gEventProcTable[kSlot] = cursors.PopAddress();
}

template <EventSlot kSlot, FarAddress kMark = 0>
void Disarm(Cursors&) {
  // Both marks have a selector of 0, so IsArmed turns false; only the offset tells ON BREAK CONT
  // from ON BREAK.
  gEventProcTable[kSlot] = kMark;
}

}  // namespace

void CallEventProcedure(Cursors& cursors, EventSlot slot) {
  if (gEventProcTable.IsArmed(slot)) core::EnterProcedure(cursors, gEventProcTable[slot], 0);
}

void DispatchEvent(Cursors& cursors, int eventType) {
  const EventSlot slot = SlotForEvent(eventType);
  // If Message is not armed either, the event is dropped.
  CallEventProcedure(cursors, gEventProcTable.IsArmed(slot) ? slot : EventSlot::Message);
}

void core::InstallEventHandlers(HandlerTable& table) {
  table.Add({
      {TK_ON_EVENT_GOSUB_0, Arm<EventSlot::Message>},
      {TK_ON_EVENT_GOSUB_1, Arm<EventSlot::Key>},
      {TK_ON_EVENT_GOSUB_3, Arm<EventSlot::Button>},
      {TK_ON_MENU_GOSUB, Arm<EventSlot::Menu>},
      {TK_ON_BREAK_GOSUB, Arm<EventSlot::Break>},
      {TK_ON_BREAK_CONT, Disarm<EventSlot::Break, kIgnoreBreak>},
      {TK_ON_BREAK, Disarm<EventSlot::Break>},
      {TK_ON_ERROR_GOSUB, Arm<EventSlot::Error>},
      {TK_ON_ERROR, Disarm<EventSlot::Error>},
  });
}

}  // namespace zem

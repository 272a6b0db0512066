/*
 * Turns input messages into records for the journal-record hooks, and records from a playback hook
 * back into queued host events. Both directions pass the same packed record through a far buffer
 * made for the one call. Replayed keys and mouse events go to QueueInput; WM_QUEUESYNC has no host
 * event and is posted to the active window instead.
 */
#include "platform/user/input/journal.h"

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/user/input.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/messages/hook_chain.h"

namespace zem::user {
namespace {

using Kind = HostEvent::Kind;

/// For a key, `low` is the scan code and the virtual key; for the mouse, the two are its position.
#pragma pack(push, 2)
struct JournalEvent {
  uint16_t message;
  uint16_t low;
  uint16_t high;
  uint32_t time;
};
#pragma pack(pop)
// Two-byte packing puts `time` at offset 6; natural alignment would move it to 8 and make the
// record 12 bytes.
static_assert(sizeof(JournalEvent) == 10);

std::optional<HostEvent> HostEventOf(const JournalEvent& entry) {
  const Point position(entry.low, entry.high);
  const auto key = [&](Kind kind) {
    return HostEvent{.kind = kind, .virtualKey = static_cast<uint8_t>(entry.low)};
  };
  const auto button = [&](MouseButton which, uint16_t down) {
    const Kind kind = entry.message == down ? Kind::ButtonDown : Kind::ButtonUp;
    return HostEvent{.kind = kind, .button = which, .position = position};
  };
  switch (entry.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return key(Kind::KeyDown);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return key(Kind::KeyUp);
    case WM_MOUSEMOVE:
      return HostEvent{.kind = Kind::MouseMove, .position = position};
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return button(MouseButton::Left, WM_LBUTTONDOWN);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return button(MouseButton::Right, WM_RBUTTONDOWN);
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return button(MouseButton::Middle, WM_MBUTTONDOWN);
    default:
      return std::nullopt;
  }
}

}  // namespace

void RecordInJournal(const Message& message) {
  if (!HasHooks(WH_JOURNALRECORD)) return;
  // Narrowing to 16 bits keeps the scan code and drops the flag bits above it: a high word of
  // 0x411E with virtual key 0x41 gives 0x1E41.
  const uint16_t key = HighWord(message.lParam) << 8 | message.wParam;
  const uint32_t data =
      message.message <= WM_KEYLAST ? MakeLong(key, LowWord(message.lParam)) : message.point.Pack();
  const FarBuffer entry =
      FarBuffer::Of(JournalEvent{message.message, LowWord(data), HighWord(data), message.time});
  CallHooks(WH_JOURNALRECORD, HC_ACTION, 0, entry.Address());
}

void PlayFromJournal() {
  if (!HasHooks(WH_JOURNALPLAYBACK)) return;
  const FarBuffer entry(sizeof(JournalEvent));
  const bool isEarly = CallHooks(WH_JOURNALPLAYBACK, HC_GETNEXT, 0, entry.Address()) != 0;
  // Returning before HC_SKIP leaves the hook on the same event, so the next call asks for it
  // again.
  if (isEarly) return;
  const auto played = entry.As<JournalEvent>();
  if (const auto event = HostEventOf(played)) QueueInput(*event);
  if (played.message == WM_QUEUESYNC) PostMessage(GetActiveWindow(), WM_QUEUESYNC, 0, 0);
  // Sent even after a record that gave no event, or playback would not get past it.
  CallHooks(WH_JOURNALPLAYBACK, HC_SKIP, 0, 0);
}

}  // namespace zem::user

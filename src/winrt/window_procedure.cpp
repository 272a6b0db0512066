/*
 * Receives the messages of all program window classes and of the subclassed MDI clients, and turns
 * them into the event record that programs read. Each message is first noted in raw form, then
 * handled according to its number. Size, paint, close and hit-test messages have their own paths,
 * and most others are noted and then passed to the default processing for the kind of window. Keys
 * also go into the key buffer, and WM_DESTROY frees the slot of the window or dialog. Since the
 * record holds one event, messages nested inside another can overwrite it, so the order of noting
 * and default processing matters.
 */
#include "winrt/window_procedure.h"

#include "platform/base/far_buffer.h"
#include "platform/gdi/region.h"
#include "platform/kernel/modules.h"
#include "platform/user/caret.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/cursor.h"
#include "platform/user/mdi.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/alert.h"
#include "winrt/box_tracking.h"
#include "winrt/dialog_keys.h"
#include "winrt/editor_link.h"
#include "winrt/event_record.h"
#include "winrt/key_buffer.h"
#include "winrt/mouse_shape.h"
#include "winrt/program_dialogs.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

using enum EventEntry;

/// Chooses the default processing.
enum class WindowKind { Plain, MdiChild, MdiFrame, MdiClient };

/// Where in its extra bytes a frame keeps its MDI client.
constexpr int kMdiClientWord = 20;

/// What MDI clients did before they were subclassed.
FarAddress gMdiClientProcedure = 0;

// Each MDI role needs its own default procedure, or menus, activation and maximising of children
// would not work. A client goes back to the procedure it had before it was subclassed.
int32_t ProcessByDefault(WindowKind kind, const Message& message) {
  const auto [window, number, wParam, lParam, time, point] = message;
  switch (kind) {
    case WindowKind::MdiChild:
      return DefMDIChildProc(window, number, wParam, lParam);
    case WindowKind::MdiFrame:
      return DefFrameProc(window, MdiClientOf(window), number, wParam, lParam);
    case WindowKind::MdiClient:
      return CallWindowProc(gMdiClientProcedure, window, number, wParam, lParam);
    default:
      return DefWindowProc(window, number, wParam, lParam);
  }
}

void NoteMessage(const Message& message) {
  gEventRecord[MessageNumber] = message.message;
  gEventRecord[WordParameter] = message.wParam;
  gEventRecord[LongParameter] = static_cast<int32_t>(message.lParam);
  gEventRecord[Window] = message.window.value;
}

void NoteMove(const Message& message) {
  gEventRecord[Code] = kMovedEvent;
  // Position is packed as x in the low word and y in the high word: 0x00320064 is (100, 50).
  gEventRecord[Data0] = LowWord(message.lParam);
  gEventRecord[Data1] = HighWord(message.lParam);
}

int32_t HandleSize(WindowKind kind, const Message& message) {
  // A frame resizes its client here, whose own event must not replace the frame's.
  const int32_t result = ProcessByDefault(kind, message);
  NoteMessage(message);
  // Must come before the two sizes are read below, which would otherwise be those from before the
  // change.
  if (message.window == gCurrentHwnd) UpdateClientSize(message.window);
  gEventRecord[Code] = message.wParam == SIZEICONIC       ? kMinimisedEvent
                       : message.wParam == SIZEFULLSCREEN ? kMaximisedEvent
                                                          : kSizedEvent;
  gEventRecord[Data0] = gClientWidth;
  gEventRecord[Data1] = gClientHeight;
  gEventRecord[Data2] = message.wParam;
  return result;
}

// The caret is a shared resource of which Windows has just one, so a window makes it on gaining
// the focus and destroys it on losing it.
void CreateTextCaret(WindowHandle window) {
  constexpr int kCaretWidth = 2;
  constexpr int kBlinkMilliseconds = 300;
  CreateCaret(window, {}, kCaretWidth, CharacterSizeOf(ScopedDc(window)).y);
  SetCaretBlinkTime(kBlinkMilliseconds);
}

/// Once the run is over nobody would draw the picture again, so only what is new is filled then.
void RenewBackground(ProgramWindow& window, DcHandle dc, Rect area) {
  // Stores the present client area as filled and takes out the former one in the same step.
  const Rect filled = std::exchange(window.filledArea, GetClientRect(window.handle));
  // During a run nothing is subtracted and the whole area is filled. Afterwards, if 200 by 100
  // pixels were filled and the window grows to 300 by 100, only the strip from 200 to 300 is
  // painted and the picture beside it stays.
  const Region bare = Region(area) - (gRunning ? Rect() : filled);
  for (const Rect& piece : bare.Rects()) PaintBackground(dc, piece, window.background);
}

void Paint(const Message& message) {
  // Needed for every window that comes here, even one without a number. Without it the area would
  // stay invalid and Windows would send WM_PAINT again and again.
  const ScopedPaint paint(message.window);
  const Rect area = paint.Area();
  // Beginning has sent messages of its own.
  NoteMessage(message);
  gEventRecord[Data0] = area.left;
  gEventRecord[Data1] = area.top;
  gEventRecord[Data2] = area.right;
  gEventRecord[Data3] = area.bottom;

  const std::optional<uint32_t> number = FindProgramWindow(message.window);
  // Windows without a number leave the area in the record but raise no redraw event.
  if (!number) return;
  gEventRecord[Code] = kRedrawEvent;
  gEventRecord[WindowNumber] = static_cast<int32_t>(*number);
  ProgramWindow& window = gProgramWindows[*number];
  window.isRedrawPending = true;
  if (window.background != kWhiteBackground) RenewBackground(window, paint, area);
}

void RequestClose(WindowHandle window) {
  // During a run the window stays open and the program only learns of the wish. WM_CLOSE does not
  // reach the default processing, which would destroy the window. When no program runs, nobody
  // would answer, so the window or dialog is closed here.
  if (!gRunning) {
    if (const auto number = FindProgramWindow(window)) CloseProgramWindow(*number);
    if (const auto number = FindProgramDialog(window)) CloseProgramDialog(*number);
  }
  gEventRecord[Code] = kCloseEvent;
}

/// The classes have no cursor, so that DEFMOUSE can choose one.
int32_t HitTest(WindowKind kind, const Message& message) {
  const int32_t hit = ProcessByDefault(kind, message);
  // Only inside the client area, so that borders and captions keep the shapes Windows gives them.
  if (hit == HTCLIENT) SetCursor(ProgramCursor());
  return hit;
}

// These keys are buffered from WM_KEYDOWN. The others enter the buffer as characters, through
// WM_CHAR.
bool IsEditingKey(uint16_t key) {
  constexpr uint16_t kKeys[] = {VK_CANCEL, VK_END,    VK_HOME,  VK_LEFT,
                                VK_RIGHT,  VK_INSERT, VK_DELETE};
  return std::ranges::count(kKeys, key) != 0;
}

void NoteKey(const Message& message) {
  const bool isCharacter = message.message == WM_CHAR;
  // While a dialog is being served, key presses are left out and characters become events without
  // entering the key buffer.
  if (IsServingDialog() && !isCharacter) return;
  const TypedKey key = TypedKey::FromMessage(message.wParam, message.lParam);
  gEventRecord[Code] = kKeyEvent;
  if (isCharacter) {
    gEventRecord[KeyOrDialog] = key.scanWord;
    gEventRecord[ControlId] = 0;
    if (!IsServingDialog()) gKeyBuffer.Store(key);
  } else if (IsEditingKey(message.wParam)) {
    // The minus sign sets these keys apart from characters with the same number: 37 is both
    // VK_LEFT and the percent sign, so the arrow is stored as -37.
    gKeyBuffer.Store({static_cast<int16_t>(-key.character), key.scanWord});
  }
}

void NoteCommand(const Message& message) {
  constexpr uint16_t kFromAccelerator = 1;
  const WindowHandle control(LowWord(message.lParam));
  const uint16_t notification = HighWord(message.lParam);
  // BN_CLICKED is 0, which is also the high word of a menu command, so the test applies to both.
  if (notification == BN_CLICKED && IsReturnGoingDown()) return;
  // A command without a control handle comes from a menu or an accelerator.
  if (!control) gLastMenuCommand = message.wParam;
  NoteAlertButton(control);

  // A dialog is looked up only for a control or while one is being served. If none is found, the
  // dialog number and the control's id are both recorded as 0.
  const auto dialog =
      control || IsServingDialog() ? FindProgramDialog(message.window) : std::nullopt;
  gEventRecord[Code] = !control || notification == kFromAccelerator ? kMenuEvent : kControlEvent;
  gEventRecord[CommandId] = message.wParam;
  gEventRecord[KeyOrDialog] = static_cast<int32_t>(dialog.value_or(0));
  gEventRecord[ControlId] = dialog ? message.wParam : 0;
}

void NoteScroll(const Message& message) {
  struct Codes {
    uint16_t request;
    EventCode vertical;
    EventCode horizontal;
  };
  constexpr Codes kCodes[] = {{SB_LINEUP, kLineUpEvent, kLineLeftEvent},
                              {SB_LINEDOWN, kLineDownEvent, kLineRightEvent},
                              {SB_PAGEUP, kPageUpEvent, kPageLeftEvent},
                              {SB_PAGEDOWN, kPageDownEvent, kPageRightEvent},
                              {SB_THUMBPOSITION, kVerticalThumbEvent, kHorizontalThumbEvent}};
  const bool isVertical = message.message == WM_VSCROLL;
  // A request that is not in the table, such as SB_THUMBTRACK or SB_ENDSCROLL, leaves the event
  // code as it was.
  for (const Codes& codes : kCodes) {
    if (codes.request != message.wParam) continue;
    gEventRecord[Code] = isVertical ? codes.vertical : codes.horizontal;
  }
  // Windows does not leave the thumb where the user dropped it, so its position is set below. Line
  // and page requests only become events, and moving the thumb for them is up to the program.
  if (message.wParam != SB_THUMBPOSITION) return;

  gEventRecord[Data0] = LowWord(message.lParam);
  const auto position = static_cast<int16_t>(message.lParam);
  // The high word is the handle of a scroll bar control, or 0 for a bar that belongs to the window
  // itself.
  if (const WindowHandle control{HighWord(message.lParam)}) {
    SetScrollPos(control, SB_CTL, position, true);
  } else {
    SetScrollPos(message.window, isVertical ? SB_VERT : SB_HORZ, position, true);
  }
}

// These bits lie above the button bits 1, 2 and 4, so both fit in one number: a left double-click
// with the button still down gives 1 + 8 = 9.
uint16_t DoubleClickBit(uint16_t message) {
  constexpr uint16_t kLeft = 8;
  constexpr uint16_t kRight = 16;
  constexpr uint16_t kMiddle = 32;
  return message == WM_LBUTTONDBLCLK   ? kLeft
         : message == WM_RBUTTONDBLCLK ? kRight
         : message == WM_MBUTTONDBLCLK ? kMiddle
                                       : 0;
}

void NoteMouse(const Message& message) {
  if (message.message == WM_MOUSEMOVE) TrackBox(message.window, Point::Unpack(message.lParam));
  if (message.message == WM_LBUTTONUP) EndBoxTracking();
  gMouseButtons = ButtonsOfKeyFlags(message.wParam) | DoubleClickBit(message.message);
  const uint32_t number = WindowNumberOfHandle(message.window);
  // A held button counts as such only over the current window. Over another one the event is an
  // ordinary mouse event, with that window's number in Data0.
  gEventRecord[Code] =
      gMouseButtons != 0 && number == gCurrentWindow ? kButtonHeldEvent : kMouseEvent;
  gEventRecord[Data0] = static_cast<int32_t>(number);
}

/// For the messages that go on to the default processing.
void NoteEvent(const Message& message) {
  switch (message.message) {
    case WM_MOVE:
      return NoteMove(message);
    case WM_SETFOCUS:
      return CreateTextCaret(message.window);
    case WM_KILLFOCUS:
      return DestroyCaret();
    case WM_KEYDOWN:
    case WM_CHAR:
      return NoteKey(message);
    case WM_COMMAND:
      return NoteCommand(message);
    case WM_HSCROLL:
    case WM_VSCROLL:
      return NoteScroll(message);
    case WM_DESTROY:
      // A window closed by CloseProgramWindow has an empty slot by now, so the lookup fails and
      // nothing is released twice.
      ForgetProgramDialog(message.window);
      return ForgetProgramWindow(message.window);
    default:
      if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) NoteMouse(message);
  }
}

// Declared ahead because the calls form a circle: the subclass leads to CommonWindowProcedure,
// which can create a client, which needs the subclass.
FarAddress MdiClientSubclass();

void CreateMdiClient(WindowHandle frame) {
  // The frame's default processing numbers the children upward from here and takes such command
  // ids as choices from its window list, so menu ids of a program should stay clear of them.
  constexpr uint16_t kFirstChildId = 200;
  const FarBuffer creation = FarBuffer::Of(ClientCreateStruct{{}, kFirstChildId});
  const WindowHandle client =
      CreateWindow("MDICLIENT", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, frame, {},
                   kApplicationInstance, creation.Address());
  if (!client) return;
  // All clients belong to the same system class, so one variable can hold the former procedure for
  // every frame.
  gMdiClientProcedure = SetWindowLong(client, GWL_WNDPROC, MdiClientSubclass());
  // MdiClientOf reads it back from here. The word takes bytes 20 and 21 of the 30 extra bytes that
  // the class reserves.
  SetWindowWord(frame, kMdiClientWord, client.value);
}

int32_t CommonWindowProcedure(WindowKind kind, const Message& message) {
  NoteMessage(message);
  switch (message.message) {
    case WM_CREATE:
      if (kind == WindowKind::MdiFrame) CreateMdiClient(message.window);
      // Zero lets the creation go on, whereas -1 would cancel it.
      return 0;
    case WM_SIZE:
      return HandleSize(kind, message);
    case WM_PAINT:
      Paint(message);
      return 0;
    case WM_CLOSE:
      RequestClose(message.window);
      return 0;
    case WM_NCHITTEST:
      return HitTest(kind, message);
    case WM_INITDIALOG:
      // Nonzero leaves it to Windows to give the focus to the first control.
      return 1;
    default:
      NoteEvent(message);
      return ProcessByDefault(kind, message);
  }
}

// The kind is part of the type, so the lambda needs no capture to know it. The static makes one
// procedure per kind, on first use, and later calls return the same address.
template <WindowKind kKind>
FarAddress ProcedureOf() {
  static const FarAddress procedure = MakeWindowProcedure(
      [](WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
        return CommonWindowProcedure(kKind, {window, message, wParam, lParam});
      });
  return procedure;
}

FarAddress MdiClientSubclass() {
  return ProcedureOf<WindowKind::MdiClient>();
}

}  // namespace

FarAddress ProcedureOfClass(WindowClassKind kind) {
  // Plain, alert and editor windows share the plain procedure.
  return kind == WindowClassKind::MdiChild   ? ProcedureOf<WindowKind::MdiChild>()
         : kind == WindowClassKind::MdiFrame ? ProcedureOf<WindowKind::MdiFrame>()
                                             : ProcedureOf<WindowKind::Plain>();
}

WindowHandle MdiClientOf(WindowHandle frame) {
  return WindowHandle(GetWindowWord(frame, kMdiClientWord));
}

uint16_t ButtonsOfKeyFlags(uint16_t keyFlags) {
  constexpr uint16_t kMiddleButton = 4;
  // Left and right keep their values 1 and 2, while the middle button moves from 16 to 4: left and
  // middle together, 17, become 5. The mask also drops the Shift flag, which is 4 in the message
  // and would pass for the middle button.
  return (keyFlags & (MK_LBUTTON | MK_RBUTTON)) | (keyFlags & MK_MBUTTON ? kMiddleButton : 0);
}

}  // namespace zem::winrt

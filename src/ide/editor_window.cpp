/*
 * Creates the editor's window and turns its messages into editor commands. Dispatch offers a
 * message first to the find dialog and then to the accelerators, before it goes to EditorWndProc
 * and on to Answer. Input and commands run inside Attempt, which catches the errors listed there,
 * reports them and refreshes the screen. Outside editing, input does not change the line, and menu
 * choices are just noted in gLastMenuCommand. Create has to succeed before Dispatch is called,
 * since it fills bench_.
 */
#include "ide/editor_window.h"

#include "core/run_exits.h"
#include "ide/command_ids.h"
#include "ide/commands.h"
#include "ide/editing/blocks.h"
#include "ide/editing/cursor_moves.h"
#include "ide/file_commands.h"
#include "platform/base/constants.h"
#include "platform/base/scoped_value.h"
#include "platform/kernel/modules.h"
#include "platform/user/desktop.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/menus/accelerators.h"
#include "platform/user/painting.h"
#include "platform/user/resources/resources.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_position.h"
#include "program/program_store.h"
#include "winrt/editor_link.h"
#include "winrt/event_record.h"
#include "winrt/key_buffer.h"
#include "winrt/message_boxes.h"
#include "winrt/program_windows.h"
#include "winrt/window_classes.h"

namespace zem::ide {
namespace {

constexpr int kAcceleratorResource = 1;
constexpr int kIconResource = 1;

/// The editor leaves the top left of the screen free, where a program's window opens and its output
/// begins: that stays in sight when the editor comes back.
Rect UsualRect(Point screen) {
  constexpr int kMargin = 8;
  constexpr int kWidthOfMenuBar = 680;
  const int right = screen.x - kMargin;
  // On a screen of 1024 by 768 the left edge is min(256, 336) = 256. On 640 by 480 it is min(160,
  // -48), which the margin raises to 8.
  const int left = std::max(std::min(screen.x / 4, right - kWidthOfMenuBar), kMargin);
  return {left, screen.y / 5, right, screen.y - kMargin};
}

Point ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Rect FirstRect() {
  // An empty rectangle or a left edge of INT16_MIN counts as no saved place.
  const bool isSaved = !gSettings.window.IsEmpty() && gSettings.window.left != INT16_MIN;
  return isSaved ? gSettings.window : UsualRect(ScreenSize());
}

/// Until the user gives it a place of its own, the editor grows and shrinks with the host's window.
void FollowScreen(WindowHandle window, Point formerScreen) {
  if (GetWindowRect(window) != UsualRect(formerScreen)) return;
  const Rect rect = UsualRect(ScreenSize());
  MoveWindow(window, rect.left, rect.top, rect.Width(), rect.Height(), true);
}

/// What the user does, as the editor hears of it.
bool IsUserMessage(uint16_t message) {
  switch (message) {
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The procedure is bound to this object, which must therefore stay at its address as long as the
// window can receive messages.
EditorWindow::EditorWindow()
    : procedure_(MakeWindowProcedure(std::bind_front(&EditorWindow::EditorWndProc, this))) {}

bool EditorWindow::Create() {
  const std::string className = WindowClassName(WindowClassKind::Editor);
  const bool isRegistered =
      RegisterClass({.style = CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                     .procedure = procedure_,
                     .classExtraBytes = kExtraBytes,
                     .windowExtraBytes = kExtraBytes,
                     .instance = kApplicationInstance,
                     .icon = LoadIcon(kApplicationInstance, kIconResource),
                     .cursor = LoadCursor({}, IDC_IBEAM),
                     .background = SystemColorBrush(COLOR_WINDOW),
                     .menuName = ResourceName(InLanguage(kMenuBarResource)).Text(),
                     .name = className});
  if (!isRegistered) return false;

  const Rect rect = FirstRect();
  const WindowHandle window = CreateWindow(
      className, "ZEM-BASIC", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL, rect.left,
      rect.top, rect.Width(), rect.Height(), {}, {}, kApplicationInstance, 0);
  if (!window) return false;
  accelerators_ = LoadAccelerators(kApplicationInstance, kAcceleratorResource);
  // Messages that arrive during CreateWindow find bench_ still empty, and EditorWndProc passes
  // them to DefWindowProc.
  bench_.emplace(window);
  SetResizeHandler(std::bind_front(FollowScreen, window));
  return true;
}

void EditorWindow::Dispatch(const Message& message) {
  const WindowHandle window = bench_->editor.Window();
  if (bench_->findDialog.Takes(message)) return;
  // An accelerator ends here; otherwise TranslateMessage could make a WM_CHAR of the same key, and
  // it would be typed as well.
  if (message.window == window && TranslateAccelerator(window, accelerators_, message)) return;
  TranslateMessage(message);
  DispatchMessage(message);
}

// An action that throws is abandoned at that point, but the refresh still follows. Exceptions of
// types not listed here go on to the caller.
void EditorWindow::Attempt(const std::function<void()>& action) {
  Editor& editor = bench_->editor;
  try {
    action();
  } catch (const SyntaxError& error) {
    isDraggingBlock_ = false;
    editor.Line().SetColumn(error.column);
    editor.Complain(kSyntaxErrorText);
  } catch (const RunError& error) {
    ReportFailure(error.code);
  } catch (const RaisedError& error) {
    ReportFailure(error.code);
  } catch (const std::bad_alloc&) {
    ReportFailure(ERR_OUT_OF_MEMORY);
  }
  editor.Refresh();
}

// Reloads the current line unless it holds typed text: SetCurrentLine brings gCurrentLine back
// within a program that may have shrunk, but would drop that text.
void EditorWindow::ReportFailure(ErrorCode code) {
  // The far heap's number for having no room comes with a text that would tell the user nothing.
  if (code == ERR_EXEC_FORMAT) code = ERR_OUT_OF_MEMORY;
  Editor& editor = bench_->editor;
  isDraggingBlock_ = false;
  // The command may have got half way. What was typed and not stored stays.
  if (!editor.Line().IsChanged()) editor.SetCurrentLine(gCurrentLine);
  editor.Status().ShowMessage(FindErrorText(code));
  ShowRunTimeError(code);
}

int32_t EditorWindow::EditorWndProc(WindowHandle window, uint16_t message, uint16_t wParam,
                                    uint32_t lParam) {
  if (bench_ && window == bench_->editor.Window()) {
    // Tests whether there is an answer, not its value: 0 means handled, and nullopt leaves the
    // message to DefWindowProc.
    if (const std::optional<int32_t> answer = Answer(message, wParam, lParam)) return *answer;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

std::optional<int32_t> EditorWindow::Answer(uint16_t message, uint16_t wParam, uint32_t lParam) {
  Editor& editor = bench_->editor;
  if (IsUserMessage(message)) editor.Status().CountUserMessage();
  switch (message) {
    case WM_SIZE:
      editor.Status().Layout();
      editor.View().Invalidate();
      break;
    case WM_ERASEBKGND:
      return 1;  // The rows cover everything.
    case WM_PAINT:
      if (IsIconic(editor.Window())) return std::nullopt;
      // Until the area is valid, Windows keeps sending WM_PAINT. The drawing itself comes from
      // Refresh, after the break.
      ValidateRect(editor.Window(), std::nullopt);
      editor.View().Invalidate();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      editor.SetHasFocus(message == WM_SETFOCUS);
      break;
    case WM_TIMER:
      Attempt([&] { editor.CountSecond(); });
      return 0;
    case WM_INITMENUPOPUP:
      bench_->menus.UpdatePasteItem();
      return 0;
    case WM_MENUCHAR:
      return bench_->menus.MatchControlCharacter(wParam);
    case WM_COMMAND:
      OnCommand(wParam, WindowHandle(LowWord(lParam)));
      return 0;
    case WM_CHAR:
      // While a program runs and gCurrentHwnd is empty, keys typed here go to the key buffer.
      // Falling through types them into the line only if the editor is editing.
      if (gRunning && !gCurrentHwnd) gKeyBuffer.Store(TypedKey::FromMessage(wParam, lParam));
      [[fallthrough]];
    case WM_VSCROLL:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
      if (editor.IsEditing()) Attempt([&] { OnInput(message, wParam, lParam); });
      return 0;
    case WM_CLOSE:
      // DefWindowProc would destroy the window on WM_CLOSE, so the message ends here even when the
      // answer is no.
      if (AskToQuit()) ExitProgram(0);
      return 0;
    case WM_DESTROY:
      ExitProgram(0);
    default:
      return std::nullopt;
  }
  editor.Refresh();
  return 0;
}

void EditorWindow::OnInput(uint16_t message, uint16_t wParam, uint32_t lParam) {
  Editor& editor = bench_->editor;
  const Point mouse = Point::Unpack(lParam);
  switch (message) {
    case WM_CHAR:
      return editor.Line().TypeChar(static_cast<char>(wParam));
    case WM_VSCROLL:
      return Scroll(editor, wParam, LowWord(lParam));
    case WM_LBUTTONDOWN:
      return CursorToPoint(editor, mouse);
    case WM_LBUTTONDBLCLK:
      return bench_->search.FindWordAtCursor();
    case WM_RBUTTONDOWN:
      // If StartBlockDrag fails with an error that Attempt catches, the flag is cleared again and
      // later mouse moves drag nothing.
      isDraggingBlock_ = true;
      return StartBlockDrag(editor, mouse.y);
    default:
      // Mouse moves and the release of the right button arrive here. The release comes without
      // MK_RBUTTON, which ends the drag; one that happened outside the window is noticed at the
      // next move. A move with the button held cannot start a drag, since this line can clear the
      // flag but not set it.
      isDraggingBlock_ &= (wParam & MK_RBUTTON) != 0;
      if (isDraggingBlock_) DragBlockEnd(editor, mouse.y);
  }
}

void EditorWindow::OnCommand(uint16_t id, WindowHandle control) {
  if (!bench_->editor.IsEditing()) {
    // A menu choice comes without a control handle; notifications from controls are dropped while
    // not editing.
    if (!control) gLastMenuCommand = id;
  } else if (const auto pane = bench_->editor.Status().PaneOf(control)) {
    OnPaneClick(*pane);
  } else {
    Attempt([&] { DoCommand(*bench_, id); });
  }
}

void EditorWindow::OnPaneClick(StatusBar::Pane pane) {
  const WindowHandle window = bench_->editor.Window();
  // Posted, so that the command runs as a WM_COMMAND of its own after the click has been handled.
  if (pane == StatusBar::kPositionPane) PostMessage(window, WM_COMMAND, kGoto, 0);
  if (pane == StatusBar::kMessagePane) {
    PostMessage(window, WM_COMMAND, HasUnsavedChanges(bench_->editor) ? kSaveAs : kLoad, 0);
  }
}

bool EditorWindow::AskToQuit() {
  // The host's window can be closed again while the question is up.
  if (isAskingToQuit_) return false;
  const ScopedValue asking(isAskingToQuit_, true);
  // Stays false if ConfirmQuit fails with an error that Attempt catches, and the editor then stays
  // open.
  bool mayQuit = false;
  Attempt([&] { mayQuit = ConfirmQuit(bench_->editor); });
  return mayQuit;
}

}  // namespace zem::ide

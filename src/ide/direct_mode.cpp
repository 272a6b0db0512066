/*
 * Reads single lines from a small window, compiles and runs them, and shows what went wrong. Run
 * drives it all: ReadLine pumps messages until a line is entered, Remember stores and paints it,
 * and ExecuteAndReport runs it. Closing the window, EDIT and an editor restart merely set
 * isEnding_, which the next check in ReadLine turns into the end of the loop. The window's
 * procedure is bound to this object, so Run destroys the window on every way out.
 */
#include "ide/direct_mode.h"

#include <functional>

#include "common/token.h"
#include "core/run_exits.h"
#include "ide/editing/marks.h"
#include "ide/run_control.h"
#include "interpreter/interpreter.h"
#include "platform/base/constants.h"
#include "platform/gdi/text.h"
#include "platform/kernel/modules.h"
#include "platform/user/cursor.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/preparation.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "winrt/message_boxes.h"
#include "winrt/message_pump.h"
#include "winrt/program_windows.h"
#include "winrt/window_classes.h"

namespace zem::ide {
namespace {

constexpr uint32_t kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr MenuHandle kInputId{1234};
constexpr uint16_t kMaxInputLength = 199;
constexpr int kScreenMargin = 5;
constexpr int kPadding = 3;

constexpr std::string_view kRefusal = "Nicht im Direktmodus erlaubt";
constexpr std::string_view kStructureFault = "Struktur Fehler";

/// Of the line that was entered last, and of the one that is being typed.
int RowHeight() {
  // The high word is the height of the system font: 16 pixels make a row of 22.
  return HighWord(GetDialogBaseUnits()) + 2 * kPadding;
}

Rect RowArea(WindowHandle window, int row) {
  return Rect::At(0, row * RowHeight(), GetClientRect(window).Width(), RowHeight());
}

bool StartsWith(const CompiledLine& line, TokenId token) {
  return !line.code.empty() && line.code.front() == token;
}

}  // namespace

DirectMode::DirectMode(Editor& editor)
    : editor_(editor),
      procedure_(MakeWindowProcedure(std::bind_front(&DirectMode::Procedure, this))) {}

void DirectMode::Run() {
  editor_.CommitLine();
  MinimiseForRun(editor_);
  SetBookmarkToCurrentLine(kSearchStartMark);
  editor_.SetActivity(Editor::Activity::DirectMode);
  try {
    // Also clears the flag left by an earlier Run. If the window cannot be made, ReadLine returns
    // at once.
    isEnding_ = !OpenWindow();
    while (const std::optional<std::string> line = ReadLine()) {
      Remember(*line);
      BringWindowToTop(gCurrentHwnd);
      ExecuteAndReport(*line);
      if (gRunOnlyLoaded) ExitProgram(0);
    }
  } catch (...) {
    // Reached by whatever ExecuteAndReport does not catch; the window must not outlive the loop
    // that serves it.
    CloseWindow();
    throw;
  }
  CloseWindow();
  RestoreEditorView(editor_);
}

bool DirectMode::OpenWindow() {
  // Room for two rows, the last line above and the input below. AdjustWindowRect then adds caption
  // and border, so that the client area keeps this height.
  Rect frame = {0, 0, 0, 2 * RowHeight()};
  AdjustWindowRect(frame, kStyle, false);
  window_ = CreateWindow(WindowClassName(WindowClassKind::Plain), "ZEM-Basic Direct Mode", kStyle,
                         kScreenMargin, GetSystemMetrics(SM_CYSCREEN) - frame.Height() - 2,
                         GetSystemMetrics(SM_CXSCREEN) - 2 * kScreenMargin, frame.Height(), {}, {},
                         kApplicationInstance, 0);
  if (!window_) return false;
  // Messages sent during creation went to the class's own procedure. From here on they come to
  // Procedure, which is why the input is created before the window is shown and gets its first
  // WM_SIZE and focus.
  SetWindowLong(window_, GWL_WNDPROC, procedure_);

  const Rect row = RowArea(window_, 1);
  input_ =
      CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, row.left,
                   row.top, row.Width(), row.Height(), window_, kInputId, kApplicationInstance, 0);
  SendMessage(input_, EM_LIMITTEXT, kMaxInputLength, 0);
  ShowWindow(window_, SW_SHOW);
  return static_cast<bool>(input_);
}

void DirectMode::CloseWindow() {
  DestroyWindow(std::exchange(window_, {}));
  editor_.SetActivity(Editor::Activity::Editing);
}

std::optional<std::string> DirectMode::ReadLine() {
  SetFocus(input_);
  size_t slot = nextSlot_;
  // A line can destroy any window, this one too.
  while (!isEnding_ && IsWindow(input_)) {
    Message message;
    GetMessage(message, {}, 0, 0);
    const auto is = [&](uint16_t kind, uint16_t key) {
      return message.window == input_ && message.message == kind && message.wParam == key;
    };
    if (is(WM_CHAR, '\r')) {
      const std::string line = GetWindowText(input_);
      SetWindowText(input_, "");
      // An empty line counts as the wish to leave, so no empty text ever gets into the history.
      return line.empty() ? std::nullopt : std::optional(line);
    }
    if (is(WM_KEYDOWN, VK_UP) || is(WM_KEYDOWN, VK_DOWN)) {
      // Adding 7 modulo 8 is one step back. With nextSlot_ at 3, Up shows slot 2, then 1; from
      // slot 0 it goes on to 7. An unused slot is stepped onto but leaves the text as it is.
      slot = (slot + (message.wParam == VK_UP ? kHistoryLength - 1 : 1)) % kHistoryLength;
      if (history_[slot].empty()) continue;
      SetWindowText(input_, history_[slot]);
      // Start and end of the selection both lie at or beyond the end of the text, which puts the
      // caret behind the last character.
      SendMessage(input_, EM_SETSEL, 0, MakeLong(kMaxInputLength, kMaxInputLength));
    } else {
      PreprocessMessage(message);
    }
  }
  return std::nullopt;
}

void DirectMode::Remember(const std::string& line) {
  history_[nextSlot_] = line;
  // After eight lines the oldest is overwritten. The step must come before PaintLastLine, which
  // shows the slot before nextSlot_.
  nextSlot_ = (nextSlot_ + 1) % kHistoryLength;
  PaintLastLine();
}

void DirectMode::ExecuteAndReport(std::string_view text) {
  std::string complaint;
  try {
    complaint = Execute(CompileLine(text));
  } catch (const SyntaxError&) {
    complaint = kSyntaxErrorText;
  } catch (const RunError& error) {
    complaint = FindErrorText(error.code);
  } catch (const EditorRestart&) {
    editor_.StartAfresh();
    isEnding_ = true;
  }
  // The line may have left the mouse captured, and the error box needs it.
  ReleaseCapture();
  if (!complaint.empty()) editor_.ErrorBox(complaint, window_);
}

/// Returns why the line was not run, if there is something to say.
std::string_view DirectMode::Execute(const CompiledLine& line) {
  if (line.kind != LineKind::Ordinary || StartsWith(line, TK_NEW)) return kRefusal;
  // A line that calls no procedure can run without the program being prepared, even if its
  // structure is faulty.
  if (line.callsProcedure && !gProgramPrepared && PrepareProgram().Failed()) {
    return kStructureFault;
  }
  gLastError = 0;
  if (StartsWith(line, TK_EDIT)) {
    // EDIT is not run at all; it only ends the loop, without a complaint.
    isEnding_ = true;
    return {};
  }
  return RunDirectLine(line).Failed() ? kStructureFault : "";
}

void DirectMode::PaintLastLine() const {
  // Opaque over the whole row, so a short line leaves nothing of a longer one. Before the first
  // entry the slot is empty and the row is blank.
  ExtTextOut(ScopedDc(window_), kPadding, kPadding, ETO_OPAQUE, RowArea(window_, 0),
             history_[(nextSlot_ + kHistoryLength - 1) % kHistoryLength]);
}

int32_t DirectMode::Procedure(WindowHandle window, uint16_t message, uint16_t wParam,
                              uint32_t lParam) {
  switch (message) {
    case WM_SETFOCUS:
      SetFocus(input_);
      return 0;
    case WM_SIZE: {
      const Rect row = RowArea(window, 1);
      MoveWindow(input_, row.left, row.top, row.Width(), row.Height(), true);
      return 0;
    }
    case WM_PAINT:
      // PaintLastLine uses a DC of its own and validates nothing; without this call WM_PAINT would
      // keep coming.
      ValidateRect(window, std::nullopt);
      PaintLastLine();
      return 0;
    case WM_MOUSEMOVE:
      SetCursor(LoadCursor({}, IDC_ARROW));
      return 0;
    case WM_CLOSE:
      // Does not destroy the window, since ReadLine is still working with it; CloseWindow does so
      // later.
      isEnding_ = true;
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace zem::ide

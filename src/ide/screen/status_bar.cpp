/*
 * Lays out, fills and paints the panes at the bottom of the editor's window. New text goes through
 * SetText, which stores it in texts_ and paints it at once; a later WM_PAINT draws from the same
 * store. ShowMessage and ShowMessageForAWhile only set message_, and the message pane follows at
 * the next Show. PaneProcedure stands in front of the buttons' own procedure, to do the painting
 * and to give the keyboard back.
 */
#include "ide/screen/status_bar.h"

#include <functional>

#include "platform/base/constants.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/kernel/modules.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/drawing.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/program_name.h"
#include "runtime/date_time.h"

namespace zem::ide {
namespace {

// In average characters.
constexpr int kPositionPaneWidth = 11;
constexpr int kClockPaneWidth = 10;
constexpr int kNarrowestWithClock = 30;

// In pixels.
constexpr Point kPadding = {8, 3};
constexpr int kLineNumberEnd = 48;
constexpr int kColumnNumberEnd = 84;

/// Stands between the two numbers in the position pane's text.
constexpr char kNumberSeparator = ' ';

/// How many of the user's messages the name of an exported file stays for.
constexpr int kMessagesWhileShown = 10;

void DrawEndingAt(DcHandle dc, int right, std::string_view text) {
  TextOut(dc, right - GetTextExtent(dc, text).x, kPadding.y, text);
}

/// A path that is too long gives up its beginning.
std::string Fitted(DcHandle dc, std::string_view text, int width) {
  std::string fitted(text);
  // Drops one character at a time and measures again with the dots in front. When nothing of the
  // text is left the loop ends, so a very narrow pane still gets "...".
  while (!text.empty() && GetTextExtent(dc, fitted).x > width) {
    text.remove_prefix(1);
    fitted = std::string("...").append(text);
  }
  return fitted;
}

}  // namespace

StatusBar::StatusBar(WindowHandle editorWindow)
    : editorWindow_(editorWindow),
      paneProcedure_(MakeWindowProcedure(std::bind_front(&StatusBar::PaneProcedure, this))) {
  for (const Pane pane : {kClockPane, kPositionPane, kMessagePane}) {
    panes_[pane] = CreateWindow("button", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, editorWindow, {},
                                kApplicationInstance, 0);
    // The replaced procedure is kept because PaneProcedure passes on what it does not handle. The
    // three panes are of one window class, so one field serves them all.
    buttonProcedure_ = SetWindowLong(panes_[pane], GWL_WNDPROC, paneProcedure_);
  }
  Layout();
  ShowTime();
}

void StatusBar::Layout() {
  const Rect client = GetClientRect(editorWindow_);
  const Point unit = Point::Unpack(GetDialogBaseUnits());
  const int height = unit.y + 2 * kPadding.y;
  const bool hasClock = client.Width() > kNarrowestWithClock * unit.x;
  // Pane i reaches from edges[i] to edges[i + 1], so the order of the enum is the order on the
  // screen. With a unit 8 wide and a client width of 640 the edges are 0, 88, 560 and 640. At a
  // width of 240 or less the clock pane shrinks to nothing and the message pane takes its room.
  const int edges[] = {0, kPositionPaneWidth * unit.x,
                       client.Width() - (hasClock ? kClockPaneWidth * unit.x : 0), client.Width()};
  for (int pane = 0; pane < kPaneCount; ++pane) {
    MoveWindow(panes_[pane], edges[pane], client.Height() - height, edges[pane + 1] - edges[pane],
               height, true);
    InvalidateRect(panes_[pane], std::nullopt, false);
  }
}

std::optional<StatusBar::Pane> StatusBar::PaneOf(WindowHandle window) const {
  const auto found = std::ranges::find(panes_, window);
  if (found == panes_.end()) return std::nullopt;
  return static_cast<Pane>(found - panes_.begin());
}

void StatusBar::Show(int line, size_t column) {
  // The first Show after a message was set finds no line and ties the message to this one. A later
  // Show with another line clears it; moving within the line keeps it.
  if (message_ && std::exchange(message_->line, line).value_or(line) != line) ClearMessage();
  SetText(kPositionPane, std::to_string(line) + kNumberSeparator + std::to_string(column));
  SetText(kMessagePane, message_ ? message_->text : gProgramName);
}

void StatusBar::ShowTime() {
  SetText(kClockPane, GetTimeText());
}

void StatusBar::ShowMessage(std::string_view text) {
  message_ = Notice{std::string(text), std::nullopt, std::nullopt};
}

void StatusBar::ShowMessageForAWhile(std::string_view text) {
  message_ = Notice{std::string(text), std::nullopt, kMessagesWhileShown};
}

void StatusBar::CountUserMessage() {
  // A message without a count is left alone. A count of 10 reaches 0 at the tenth call.
  if (message_ && message_->messagesLeft && --*message_->messagesLeft <= 0) ClearMessage();
}

void StatusBar::SetText(Pane pane, std::string_view text) {
  // Unchanged text is not painted again, so Show and ShowTime can be called often without flicker.
  if (texts_[pane] == text) return;
  texts_[pane] = text;
  Paint(pane);
}

void StatusBar::Paint(Pane pane) const {
  const ScopedDc dc(panes_[pane]);
  const Rect area = GetClientRect(panes_[pane]);
  const BrushHandle edge = GetSysColorBrush(COLOR_BTNSHADOW);
  FillRect(dc, area, GetSysColorBrush(COLOR_BTNFACE));
  FillRect(dc, Rect::At(0, 0, area.Width(), 1), edge);
  if (pane != kPositionPane) FillRect(dc, Rect::At(0, 0, 1, area.Height()), edge);

  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  const std::string_view text = texts_[pane];
  if (pane == kPositionPane) {
    // Before the first Show the text is empty and find returns npos; npos + 1 wraps to 0, so both
    // parts are empty.
    const size_t separator = text.find(kNumberSeparator);
    DrawEndingAt(dc, kLineNumberEnd, text.substr(0, separator));
    DrawEndingAt(dc, kColumnNumberEnd, text.substr(separator + 1));
  } else {
    TextOut(dc, kPadding.x, kPadding.y, Fitted(dc, text, area.Width() - 2 * kPadding.x));
  }
}

int32_t StatusBar::PaneProcedure(WindowHandle window, uint16_t message, uint16_t wParam,
                                 uint32_t lParam) {
  const std::optional<Pane> pane = PaneOf(window);
  if (pane && message == WM_PAINT) {
    // Paint draws on a DC of its own and not between BeginPaint and EndPaint, so the window must
    // be validated here or WM_PAINT would keep coming.
    ValidateRect(window, std::nullopt);
    Paint(*pane);
    return 0;
  }
  const int32_t result = CallWindowProc(buttonProcedure_, window, message, wParam, lParam);
  // A button takes the keyboard when it is pressed.
  if (message == WM_LBUTTONUP && GetFocus() == window) SetFocus(editorWindow_);
  return result;
}

}  // namespace zem::ide

#include "winrt/program_dialogs.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/drawing.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "strings/string_stack.h"
#include "winrt/handler_groups.h"
#include "winrt/message_pump.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

struct ControlKind {
  TokenId token;
  std::string_view className;
  uint32_t defaultStyle;
};

constexpr ControlKind kControlKinds[] = {
    {TK_LTEXT, "static", SS_LEFT},
    {TK_CTEXT, "static", SS_CENTER},
    {TK_RTEXT, "static", SS_RIGHT},
    {TK_SCROLLBAR, "scrollbar", SBS_HORZ},
    {TK_COMBOBOX, "combobox", CBS_DROPDOWN},
    {TK_CHECKBOX, "button", WS_TABSTOP | BS_CHECKBOX},
    {TK_PUSHBUTTON, "button", WS_TABSTOP | BS_PUSHBUTTON},
    {TK_DEFPUSHBUTTON, "button", WS_TABSTOP | BS_DEFPUSHBUTTON},
    {TK_EDITTEXT, "edit", WS_TABSTOP | ES_AUTOHSCROLL},
    {TK_GROUPBOX, "button", BS_GROUPBOX},
    {TK_ICON, "static", SS_ICON},
    {TK_LISTBOX, "listbox", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT},
    {TK_RADIOBUTTON, "button", WS_TABSTOP | BS_RADIOBUTTON},
};

/// Between DIALOG and ENDDIALOG. Without one, controls go into the current window.
WindowHandle gBuildDialog;

/// DLGBASE UNIT.
bool gUsesDialogUnits = false;

/// A program may go on using the font of a dialog that it has closed.
std::vector<FontHandle> gDialogFonts;

Point DialogUnits() {
  if (gBuildDialog) return CharacterSizeOf(ScopedDc(gBuildDialog));
  return Point::Unpack(GetDialogBaseUnits());
}

/// Takes x, y, w, h and gives them in pixels.
WindowPlace PopPlaceInUnits(Cursors& cursors) {
  const auto [x, y, width, height] = cursors.PopArguments<4, int16_t>();
  if (!gUsesDialogUnits) return {x, y, width, height};
  const Point units = DialogUnits();
  const auto across = [&](int value) { return LowWord(value * units.x) / 4; };
  const auto down = [&](int value) { return LowWord(value * units.y) / 8; };
  return {across(x), down(y), across(width), down(height)};
}

void SelectDialogFont(WindowHandle dialog, int height, std::string_view faceName) {
  LogFont font{.height = static_cast<int16_t>(height), .weight = FW_NORMAL};
  font.SetFaceName(faceName);
  gDialogFonts.push_back(CreateFontIndirect(font));
  SelectObject(ScopedDc(dialog), gDialogFonts.back());
}

// DIALOG #n, x, y, w, h, title$, style, font height, font$
void CreateProgramDialog(Cursors& cursors) {
  // A font that was left out is the number 0.
  const ValueSlot& font = cursors.Pop();
  const std::string faceName = font.Address() != 0 ? CopyStringArgument(font, kShortTextLimit) : "";
  const auto [wantedStyle, fontHeight] = cursors.PopArguments<2>();
  const std::string title = PopStringArgument(cursors);
  const auto [x, y, width, height] = PopPlaceInUnits(cursors);
  const uint32_t number = cursors.PopLong();

  CloseProgramDialog(number);
  const uint32_t defaultStyle = title.empty() ? WS_POPUP | WS_DLGFRAME : WS_BORDER | DS_MODALFRAME;
  gDialogs[number] = gBuildDialog = CreateWindow(WindowClassName(WindowClassKind::Plain), title,
                                                 wantedStyle != 0 ? wantedStyle : defaultStyle, x,
                                                 y, width, height, {}, {}, kApplicationInstance, 0);
  if (!gBuildDialog) RaiseError(ERR_OUT_OF_MEMORY);
  if (!faceName.empty()) SelectDialogFont(gBuildDialog, fontHeight, faceName);
}

/// Takes the text and the id, which all control statements begin with.
void CreateDialogControl(Cursors& cursors, std::string_view className, uint32_t style,
                         WindowPlace place) {
  const MenuHandle id(LowWord(cursors.PopLong()));
  const std::string text = PopStringArgument(cursors);
  const WindowHandle parent = gBuildDialog ? gBuildDialog : gCurrentHwnd;
  if (!parent) RaiseError(ERR_WINDOW_CLOSED);
  const WindowHandle control =
      CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, place.x, place.y, place.width,
                   place.height, parent, id, kApplicationInstance, 0);
  if (gBuildDialog) {
    const FontHandle font = FontOf(ScopedDc(gBuildDialog));
    SendMessage(control, WM_SETFONT, font.value, 1);
  }
}

// LTEXT text$, id, x, y, w, h, style, and the other kinds
template <size_t kIndex>
void AddStandardControl(Cursors& cursors) {
  const ControlKind& kind = kControlKinds[kIndex];
  const uint32_t style = cursors.PopLong();
  const WindowPlace place = PopPlaceInUnits(cursors);
  CreateDialogControl(cursors, kind.className, style != 0 ? style : kind.defaultStyle, place);
}

template <size_t... kIndices>
void InstallStandardControls(HandlerTable& table, std::index_sequence<kIndices...>) {
  table.Add({{kControlKinds[kIndices].token, AddStandardControl<kIndices>}...});
}

// CONTROL text$, id, class$, style, x, y, w, h
void AddAnyControl(Cursors& cursors) {
  const WindowPlace place = PopPlaceInUnits(cursors);
  const uint32_t style = cursors.PopLong();
  const std::string className = PopStringArgument(cursors, kShortTextLimit);
  CreateDialogControl(cursors, className, style, place);
}

// ENDDIALOG
void EndBuilding(Cursors&) {
  gBuildDialog = {};
}

void Show(Cursors& cursors) {
  ShowWindow(gDialogs[CheckWindowNumber(cursors.PopLong())], SW_SHOW);
  PaintControls();
}

void Close(Cursors& cursors) {
  CloseProgramDialog(cursors.PopLong());
}

/// Any number that is not a dialog's stands for all of the program's windows.
WindowHandle FindDialogControl(uint16_t id, uint32_t number) {
  if (number < gDialogs.size()) return GetDlgItem(gDialogs[number], id);
  for (const ProgramWindow& window : gProgramWindows) {
    if (const WindowHandle control = GetDlgItem(window.handle, id)) return control;
  }
  return {};
}

WindowHandle PopControl(Cursors& cursors) {
  const auto [number, id] = cursors.PopArguments<2, uint32_t>();
  return FindDialogControl(LowWord(id), number);
}

// CHECK?(n, id)
void FnCheck(Cursors& cursors) {
  cursors.PushLong(SendMessage(PopControl(cursors), BM_GETCHECK, 0, 0));
}

// SETCHECK n, id, state
void SetCheck(Cursors& cursors) {
  const uint16_t state = LowWord(cursors.PopLong());
  SendMessage(PopControl(cursors), BM_SETCHECK, state, 0);
}

// DLG(n)
void FnDialog(Cursors& cursors) {
  const uint32_t number = cursors.PopLong();
  PushHandle(cursors, number < gDialogs.size() ? gDialogs[number] : WindowHandle());
}

// DLGITEM(n, id)
void FnItem(Cursors& cursors) {
  const bool isTooLarge = cursors.Top(1).Long() >= std::ssize(gDialogs);
  const WindowHandle control = PopControl(cursors);
  PushHandle(cursors, isTooLarge ? WindowHandle() : control);
}

void SetBase(Cursors& cursors) {
  gUsesDialogUnits = cursors.PopLong() != 0;
}

}  // namespace

std::optional<uint32_t> FindProgramDialog(WindowHandle handle) {
  const auto found = std::ranges::find(gDialogs, handle);
  if (!handle || found == gDialogs.end()) return std::nullopt;
  return found - gDialogs.begin();
}

void CloseProgramDialog(uint32_t number) {
  if (const WindowHandle dialog = std::exchange(gDialogs[CheckWindowNumber(number)], {})) {
    DestroyWindow(dialog);
  }
  gBuildDialog = {};
}

void ForgetProgramDialog(WindowHandle handle) {
  std::ranges::replace(gDialogs, handle, WindowHandle());
  if (gBuildDialog == handle) gBuildDialog = {};
}

void ResetProgramDialogs() {
  for (uint32_t number = 0; number < gDialogs.size(); ++number) CloseProgramDialog(number);
  for (const FontHandle font : std::exchange(gDialogFonts, {})) DeleteObject(font);
  gUsesDialogUnits = false;
}

void InstallDialogStatements(HandlerTable& table) {
  InstallStandardControls(table, std::make_index_sequence<std::size(kControlKinds)>());
  table.Add({
      {TK_DIALOG, CreateProgramDialog},
      {TK_CONTROL, AddAnyControl},
      {TK_DIALOG_RESET, EndBuilding},
      {TK_SHOWDIALOG, Show},
      {TK_CLOSEDIALOG, Close},
      {TK_CHECK_Q, FnCheck},
      {TK_SETCHECK, SetCheck},
      {TK_DLG, FnDialog},
      {TK_DLGITEM, FnItem},
      {TK_DLGBASE, SetBase},
  });
}

}  // namespace zem::winrt

// Making dialogs from templates, and running them.

#include "platform/user/dialogs/dialog.h"

#include "platform/kernel/global_heap.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/user/controls/control.h"
#include "platform/user/controls/label.h"
#include "platform/user/dialogs/dialog_navigation.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/resources/resource_text.h"
#include "platform/user/resources/resources.h"

#include <cmath>

namespace zem {
namespace user {
namespace {

constexpr int kUnitsPerLine = 8;
constexpr int kPointsPerInch = 72;
constexpr double kCellPerCharacterHeight = 1.2;
constexpr int kNotCreated = -1;

using MaybeTemplate = std::optional<DialogTemplate>;

// The null font gives the units of the system font, which dialogs without DS_SETFONT use.
Point BaseUnitsOf(FontHandle font) {
  const TextMeasurer measurer(font);
  return {measurer.AverageWidth(), measurer.LineHeight()};
}

// Multiplies before dividing, so that little is lost to rounding. With base units of 8 by 16, 50
// by 14 units become 100 by 28 pixels.
Point ToPixels(Point units, Point baseUnits) {
  return {units.x * baseUnits.x / kUnitsPerCharacter, units.y * baseUnits.y / kUnitsPerLine};
}

// The size is converted apart from the corner, so controls of equal units get equal pixels
// wherever they stand.
Rect ToPixels(const TemplateBox& box, Point baseUnits) {
  const Point corner = ToPixels(Point(box.x, box.y), baseUnits);
  const Point size = ToPixels(Point(box.width, box.height), baseUnits);
  return Rect::At(corner.x, corner.y, size.x, size.y);
}

// Without DS_SETFONT the handle is null; then no WM_SETFONT is sent and the system font sets the
// scale.
FontHandle CreateDialogFont(const DialogTemplate& layout) {
  if (!(layout.style & DS_SETFONT)) return {};
  const int pixelsPerInch = GetDeviceCaps(TextMeasurer().Dc(), LOGPIXELSY);
  LogFont font;
  // Asked for by its cell, the font is one of the crisp bitmap faces wherever one comes close.
  const double characterHeight =
      static_cast<double>(layout.fontPoints) * pixelsPerInch / kPointsPerInch;
  // A positive height asks for the cell, not the character. 8 points at 96 pixels per inch are
  // 10.67 pixels, times 1.2 is 12.8, so the height is 13.
  font.height = static_cast<int16_t>(std::lround(characterHeight * kCellPerCharacterHeight));
  font.weight = FW_BOLD;
  font.SetFaceName(layout.fontFace);
  return CreateFontIndirect(font);
}

// PlaceDialog and BuildDialog must both use this value, or the frame is computed for another
// border than the window gets.
uint32_t ExtendedStyleOf(const DialogTemplate& layout) {
  return layout.style & DS_MODALFRAME ? WS_EX_DLGMODALFRAME : 0;
}

// The template's box is the client area, so the frame is added around it. A child stays where its
// parent's coordinates put it; any other dialog is moved to lie on the screen.
Rect PlaceDialog(const DialogTemplate& layout, WindowHandle owner, Point baseUnits, bool hasMenu) {
  Rect frame = ToPixels(layout.box, baseUnits);
  AdjustWindowRectEx(frame, layout.style, hasMenu, ExtendedStyleOf(layout));
  if (layout.style & WS_CHILD) return frame;

  Point corner = frame.TopLeft();
  if (!(layout.style & DS_ABSALIGN)) ClientToScreen(owner, corner);
  // The farthest corner at which the whole frame is still visible. On a screen 640 wide, a frame
  // of 200 leaves 440: a corner at 500 moves to 440, and centring gives 220. A dialog larger than
  // the screen has 0 to spare and starts at the top left.
  const int spareX = std::max(GetSystemMetrics(SM_CXSCREEN) - frame.Width(), 0);
  const int spareY = std::max(GetSystemMetrics(SM_CYSCREEN) - frame.Height(), 0);
  if (layout.isCentered) corner = {spareX / 2, spareY / 2};
  return Rect::At(std::clamp<int>(corner.x, 0, spareX), std::clamp<int>(corner.y, 0, spareY),
                  frame.Width(), frame.Height());
}

bool CreateControl(const ControlTemplate& layout, WindowHandle dialog, DialogState& state,
                   ModuleHandle instance) {
  const Rect area = ToPixels(layout.box, state.baseUnits);
  // Kept in a local so that the address lasts through CreateWindowEx. Without creation data, the
  // control is given the address of an empty buffer.
  const FarBuffer data =
      layout.creationData.empty() ? FarBuffer() : FarBuffer::OfText(layout.creationData);
  // A control is always a child, whatever the template's style says, and for a child the menu
  // argument carries its id. WS_EX_NOPARENTNOTIFY spares the dialog a WM_PARENTNOTIFY for each
  // control.
  const WindowHandle control =
      CreateWindowEx(WS_EX_NOPARENTNOTIFY, layout.className, layout.text,
                     (layout.style | WS_CHILD) & ~WS_POPUP, area.left, area.top, area.Width(),
                     area.Height(), dialog, MenuHandle(layout.id), instance, data.Address());
  if (state.font) SendMessage(control, WM_SETFONT, FontHandle(state.font).value, 0);
  // The control itself tells whether it is a default push button. If several do, the last one in
  // the template counts.
  if (DialogCodeOf(control) & DLGC_DEFPUSHBUTTON) state.defaultId = layout.id;
  return static_cast<bool>(control);
}

// The order matters: all controls exist and have their font before WM_INITDIALOG, where the
// program expects to fill them. The first control that cannot be created ends the work, and
// BuildDialog then destroys the dialog.
bool FillDialog(const DialogTemplate& layout, WindowHandle dialog, DialogState& state,
                const DialogClient& client) {
  if (state.font) SendMessage(dialog, WM_SETFONT, FontHandle(state.font).value, 0);
  for (const ControlTemplate& control : layout.controls) {
    if (!CreateControl(control, dialog, state, client.instance)) return false;
  }
  const WindowHandle first = GetNextDlgTabItem(dialog, {}, false);
  if (SendMessage(dialog, WM_INITDIALOG, first.value, client.parameter) != 0) {
    // The first control is looked up again, as the handler may have disabled or hidden the one it
    // was told of. If it has already called EndDialog, the focus is left alone.
    if (!state.result) MoveDialogFocus(dialog, GetNextDlgTabItem(dialog, {}, false));
  } else if (IsChild(dialog, GetFocus())) {
    // The handler returned 0 and set the focus to a control itself, so only the default button
    // remains to be marked.
    MarkDefaultButton(dialog);
  }
  if (IsChild(dialog, GetFocus())) state.lastFocus = GetFocus();
  return true;
}

/// The dialog is still hidden. The record keeps its state alive, whatever becomes of the window.
WindowRef BuildDialog(const DialogTemplate& layout, WindowHandle owner,
                      const DialogClient& client) {
  // Owned here until the window exists; only then does it move into the dialog's state. If
  // creation fails before that, it goes with this function.
  OwnedObject font(CreateDialogFont(layout));
  const Point baseUnits = BaseUnitsOf(font);
  const MenuHandle menu = layout.menu ? LoadMenu(client.instance, *layout.menu) : MenuHandle();
  const Rect frame = PlaceDialog(layout, owner, baseUnits, static_cast<bool>(menu));
  // WS_VISIBLE is held back so that the dialog is not seen while its controls are being made.
  // RunModalDialog and OpenModeless show it afterwards.
  const WindowHandle dialog = CreateWindowEx(
      ExtendedStyleOf(layout), layout.className.empty() ? kDialogClass : layout.className,
      layout.caption, layout.style & ~WS_VISIBLE, frame.left, frame.top, frame.Width(),
      frame.Height(), owner, menu, client.instance, 0);
  const WindowRef window = WindowOf(dialog);
  // A template may name a class of its own. If its windows carry no DialogState, the dialog cannot
  // be run and is destroyed below.
  DialogState* state = window ? window->StateAs<DialogState>() : nullptr;
  bool isComplete = false;
  RunThenCleanUp(
      [&] {
        if (state == nullptr) return;
        state->isFromTemplate = true;
        state->handler = client.handler;
        state->font = std::move(font);
        state->baseUnits = baseUnits;
        // The handler and procedure must be in place before FillDialog, whose WM_SETFONT and
        // WM_INITDIALOG are meant for them.
        SetWindowLong(dialog, kDialogProcedureOffset, client.procedure);
        isComplete = FillDialog(layout, dialog, *state, client);
      },
      [&] {
        if (!isComplete) DestroyWindow(dialog);
      });
  // Complete does not mean alive: the handler may have destroyed the window during WM_INITDIALOG.
  // Callers therefore test isDestroyed.
  return isComplete ? window : nullptr;
}

std::vector<WindowHandle> WindowsToDisable(WindowHandle owner, WindowHandle dialog,
                                           Modality modality) {
  std::vector<WindowHandle> windows;
  EnumWindows(
      [&](WindowHandle window, uint32_t) {
        const bool isMeant = modality == Modality::AllWindows || window == owner;
        // Only windows that are enabled now are listed. One that the program or an outer modal
        // dialog had disabled is thus not enabled by mistake when this dialog ends.
        if (isMeant && window != dialog && IsWindowEnabled(window)) windows.push_back(window);
        return true;
      },
      0);
  return windows;
}

// Libraries bring their templates as resource bytes, read on each call; the application's are
// looked up in a table of finished ones. An unknown application name gives no template, which
// RunModal turns into -1 and OpenModeless into a null handle.
MaybeTemplate TemplateNamed(ModuleHandle instance, const ResourceName& name) {
  if (IsLibrary(instance)) return ReadDialogTemplate(ResourceBytes(instance, name, RT_DIALOG));
  const auto& dialogs = ApplicationResources().dialogs;
  const auto found = dialogs.find(name);
  return found == dialogs.end() ? MaybeTemplate() : found->second;
}

MaybeTemplate TemplateAt(FarAddress address) {
  // The reader is given only the bytes up to the end of the memory block, since the template
  // itself does not state its length.
  return ReadDialogTemplate({FarBytes(address), BytesLeftInBlock(address)});
}

int RunModal(const MaybeTemplate& layout, WindowHandle owner, const DialogClient& client) {
  // A child cannot be modal, because the loop works by disabling the top-level owner, and the
  // child would be disabled along with it.
  if (!layout || (layout->style & WS_CHILD)) return kNotCreated;
  const Modality modality = layout->style & DS_SYSMODAL ? Modality::AllWindows : Modality::Owner;
  return RunModalDialog(*layout, owner, client, modality, MSGF_DIALOGBOX);
}

WindowHandle OpenModeless(const MaybeTemplate& layout, WindowHandle owner,
                          const DialogClient& client) {
  const WindowRef window = layout ? BuildDialog(*layout, owner, client) : nullptr;
  // A dialog that destroyed itself in WM_INITDIALOG is reported as not created. One without
  // WS_VISIBLE stays hidden until the program shows it.
  if (!window || window->isDestroyed) return {};
  if (layout->style & WS_VISIBLE) ShowWindow(window->handle, SW_SHOWNORMAL);
  return window->handle;
}

}  // namespace

// Builds the dialog, disables the other windows, loops until there is a result or the window is
// gone, then undoes all that in reverse. The window reference keeps the state readable after the
// window's destruction, so the result can still be returned at the end.
int RunModalDialog(const DialogTemplate& layout, WindowHandle owner, const DialogClient& client,
                   Modality modality, int filterCode) {
  // A window in the middle of a drag or menu would go on taking the mouse from the dialog, so it
  // is told to stop and the capture is released.
  SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  const WindowRef ownerRecord = WindowOf(owner);
  // The owner may be a control, yet the window to disable is the top-level one around it.
  // BuildDialog still gets the owner as given, as the template's position is relative to it.
  const WindowHandle topOwner = ownerRecord ? TopLevelOf(*ownerRecord).handle : WindowHandle();
  // Must be read before the dialog is built, as WM_INITDIALOG may change the active window.
  const WindowHandle activeBefore = GetActiveWindow();

  const WindowRef window = BuildDialog(layout, owner, client);
  if (!window) return kNotCreated;
  const WindowHandle dialog = window->handle;
  const DialogState& state = *window->StateAs<DialogState>();
  const auto goesOn = [&] { return !window->isDestroyed && !state.result; };
  // Listed after WM_INITDIALOG has run, so windows that the handler opened there are covered in
  // the AllWindows case.
  const std::vector<WindowHandle> disabled = WindowsToDisable(topOwner, dialog, modality);

  RunThenCleanUp(
      [&] {
        // EndDialog during WM_INITDIALOG ends the dialog before it was ever shown; no other window
        // is disabled then.
        if (!goesOn()) return;
        for (const WindowHandle other : disabled) EnableWindow(other, false);
        ShowWindow(dialog, SW_SHOWNORMAL);
        ModalLoop{.filterCode = filterCode,
                  .goesOn = goesOn,
                  .handle =
                      [&](const Message& message) {
                        // The loop takes messages for other windows as well; those that are not
                        // the dialog's are translated and dispatched as in a main loop.
                        if (IsDialogMessage(dialog, message)) return;
                        TranslateMessage(message);
                        DispatchMessage(message);
                      },
                  .idleListener = layout.style & DS_NOIDLEMSG ? WindowHandle() : topOwner,
                  .idleSource = dialog}
            .Run();
      },
      [&] {
        RunThenCleanUp(
            [&] {
              // The others are enabled before the dialog is destroyed. While the owner was still
              // disabled it could not become active, and the activation might go to another
              // program window.
              for (const WindowHandle other : disabled) EnableWindow(other, true);
              // The former window is activated only if the dialog was still in front or is already
              // gone. If the program has activated some other window meanwhile, that choice
              // stands.
              const bool isInFront = GetActiveWindow() == dialog || window->isDestroyed;
              if (isInFront && IsWindowVisible(activeBefore)) SetActiveWindow(activeBefore);
            },
            [&] { DestroyWindow(dialog); });
      });
  return state.result.value_or(0);
}

}  // namespace user

using namespace user;

int RunDialog(const ResourceName& name, WindowHandle owner, DialogHandler handler) {
  return RunModal(TemplateNamed(kApplicationInstance, name), owner,
                  {.handler = std::move(handler), .instance = kApplicationInstance});
}

WindowHandle OpenDialog(const ResourceName& name, WindowHandle owner, DialogHandler handler) {
  return OpenModeless(TemplateNamed(kApplicationInstance, name), owner,
                      {.handler = std::move(handler), .instance = kApplicationInstance});
}

// Only records the result. The window lives on until RunModalDialog's loop sees it, so the handler
// can go on using the dialog after this call, and a second call before then replaces the result. A
// modeless dialog has no such loop and stays open.
bool EndDialog(WindowHandle dialog, int result) {
  auto* state = ControlOf<DialogState>(WindowOf(dialog));
  if (state == nullptr) return false;
  state->result = result;
  // The dialog's loop may be asleep.
  return PostMessage(dialog, WM_NULL, 0, 0);
}

int DialogBox(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
              FarAddress procedure) {
  return DialogBoxParam(instance, name, owner, procedure, 0);
}

int DialogBoxParam(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                   FarAddress procedure, uint32_t parameter) {
  return RunModal(TemplateNamed(instance, name), owner, {procedure, parameter, {}, instance});
}

int DialogBoxIndirect(ModuleHandle instance, MemoryHandle dialogTemplate, WindowHandle owner,
                      FarAddress procedure) {
  return DialogBoxIndirectParam(instance, dialogTemplate, owner, procedure, 0);
}

int DialogBoxIndirectParam(ModuleHandle instance, MemoryHandle dialogTemplate, WindowHandle owner,
                           FarAddress procedure, uint32_t parameter) {
  // The template is read while the block is locked. The dialog then runs from the layout, so the
  // block need not stay locked for as long as the dialog is open.
  const MaybeTemplate layout = TemplateAt(GlobalLock(dialogTemplate));
  GlobalUnlock(dialogTemplate);
  return RunModal(layout, owner, {procedure, parameter, {}, instance});
}

WindowHandle CreateDialog(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                          FarAddress procedure) {
  return CreateDialogParam(instance, name, owner, procedure, 0);
}

WindowHandle CreateDialogParam(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                               FarAddress procedure, uint32_t parameter) {
  return OpenModeless(TemplateNamed(instance, name), owner, {procedure, parameter, {}, instance});
}

WindowHandle CreateDialogIndirect(ModuleHandle instance, FarAddress dialogTemplate,
                                  WindowHandle owner, FarAddress procedure) {
  return CreateDialogIndirectParam(instance, dialogTemplate, owner, procedure, 0);
}

WindowHandle CreateDialogIndirectParam(ModuleHandle instance, FarAddress dialogTemplate,
                                       WindowHandle owner, FarAddress procedure,
                                       uint32_t parameter) {
  return OpenModeless(TemplateAt(dialogTemplate), owner, {procedure, parameter, {}, instance});
}

uint32_t GetDialogBaseUnits() {
  return BaseUnitsOf({}).Pack();
}

bool MapDialogRect(WindowHandle dialog, Rect& rect) {
  const auto* state = ControlOf<DialogState>(WindowOf(dialog));
  if (!IsWindow(dialog)) return false;
  // Only a dialog made from a template has base units of its own; any other window is measured by
  // the system font.
  const Point baseUnits = state && state->isFromTemplate ? state->baseUnits : BaseUnitsOf({});
  const Point first = ToPixels(rect.TopLeft(), baseUnits);
  // The right and bottom edges are converted as positions, not as sizes. With a base width of 8,
  // edges at 10 and 60 units become 20 and 120.
  const Point last = ToPixels(Point(rect.right, rect.bottom), baseUnits);
  rect = {first.x, first.y, last.x, last.y};
  return true;
}

}  // namespace zem

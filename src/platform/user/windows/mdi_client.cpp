// The class "MDICLIENT".

#include "platform/user/windows/mdi_client.h"

#include "platform/user/controls/label.h"
#include "platform/user/controls/message_buffers.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/menus/menu.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/windows/placement.h"

namespace zem::user {
namespace {

constexpr std::string_view kClassName = "MDIClient";
// Added to whatever style a program asks for, so a document is a visible child with a full frame
// in any case.
constexpr uint32_t kChildStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
// One digit each, so that every listed item can have its number as its access key.
constexpr int kMostListedChildren = 9;

// The state of one client. The active child is kept as a handle and not as a reference: it does
// not keep a destroyed window alive, and has to be looked up for each use.
struct MdiState : WindowState {
  MenuHandle windowMenu;
  uint16_t firstChildId = 0;
  // Three documents make 4 items.
  int listedItems = 0;  ///< At the end of the window menu, with their separator.
  WindowHandle active;
};

// Null also for no window or one of another class, so callers need a single test. The class is
// checked first because the state of another class is no MdiState.
MdiState* StateOf(Window* client) {
  return client != nullptr && IsMdiClient(*client) ? client->StateAs<MdiState>() : nullptr;
}

/// From the top down.
std::vector<WindowRef> DocumentsOf(const Window& client) {
  // A copy, so that callers can reorder the siblings or destroy windows while they go through it.
  std::vector<WindowRef> documents = client.children;
  std::erase_if(documents, [](const WindowRef& child) {
    return !child->isMdiChild || child->isBeingDestroyed;
  });
  return documents;
}

/// Identifiers follow each other without a gap, in the order of creation.
std::vector<WindowRef> Renumber(const Window& client, const MdiState& state) {
  // If 101 of 100, 101 and 102 is destroyed, 102 becomes 101. The next document gets the first
  // identifier plus the count, here 102, which is free only because the gap was closed.
  std::vector<WindowRef> documents = DocumentsOf(client);
  std::sort(documents.begin(), documents.end(),
            [](const WindowRef& a, const WindowRef& b) { return a->id < b->id; });
  uint16_t id = state.firstChildId;
  for (const WindowRef& document : documents) document->id = id++;
  return documents;
}

// Takes items off the end, so the list must still be the last thing in the menu. A second call
// finds the count at 0 and does nothing.
void Unlist(MdiState& state) {
  for (; state.listedItems > 0; --state.listedItems) {
    DeleteMenu(state.windowMenu, GetMenuItemCount(state.windowMenu) - 1, MF_BYPOSITION);
  }
}

// An icon may be active; it just does not get the focus.
bool CanBeActive(const WindowRef& document) {
  return document->Has(WS_VISIBLE) && !document->Has(WS_DISABLED);
}

// The old document is told first, then the menu is rebuilt, then the new one is told. Without a
// new one the client is left with no active child.
void ChangeActive(Window& client, MdiState& state, const WindowRef& to) {
  const WindowHandle handle = to ? to->handle : WindowHandle();
  // The new handle is stored before any message goes out, so a handler that asks for the active
  // child already gets the new one.
  const WindowRef from = WindowOf(std::exchange(state.active, handle));
  // The new document is in the low word and the old one in the high word: 0x20 after 0x1C gives
  // 0x001C0020.
  const uint32_t both = MakeLong(handle.value, from ? from->handle.value : 0);
  const bool isFrameActive = GetActiveWindow() == TopLevelOf(client).handle;
  if (from) {
    SendMessage(from->handle, WM_NCACTIVATE, false, 0);
    SendMessage(from->handle, WM_MDIACTIVATE, false, both);
    // Being maximised passes from the old document to the new one. A document that is on its way
    // out is not resized any more.
    if (to && from->Has(WS_MAXIMIZE)) {
      SetSizeState(*to, SizeState::Maximized);
      if (!from->isBeingDestroyed) SetSizeState(*from, SizeState::Normal);
    }
  }
  // A handler of the messages above may have activated yet another document. That call has
  // finished the change, and going on would mark the wrong one as active.
  if (state.active != handle) return;
  RefreshWindowMenu(client);
  // In an inactive frame the captions stay inactive, and the focus is not pulled away from another
  // window.
  if (isFrameActive) {
    SendMessage(handle, WM_NCACTIVATE, true, 0);
    // With an icon or no document at all, the client keeps the focus, so that keys still reach the
    // MDI windows.
    SetFocus(to && !to->Has(WS_MINIMIZE) ? handle : client.handle);
  }
  SendMessage(handle, WM_MDIACTIVATE, true, both);
}

WindowHandle CreateDocument(Window& client, const MdiState& state, FarAddress request) {
  const auto creation = CheckedRead<MdiCreateStruct>(request);
  if (!creation) return {};
  const std::optional<std::string_view> title = CheckedTextOrEmpty(creation->title);
  if (!title) return {};
  const MenuHandle id(static_cast<uint16_t>(state.firstChildId + DocumentsOf(client).size()));
  // The title is copied, so it does not depend on the program's memory while the creation sends
  // messages. WS_POPUP has to go because it contradicts WS_CHILD. The request goes along as the
  // parameter, where the child finds it in its CreateStruct.
  return CreateWindow(NameAt(creation->className), std::string(*title),
                      (creation->style & ~WS_POPUP) | kChildStyle, creation->x, creation->y,
                      creation->width, creation->height, client.handle, id, creation->instance,
                      request);
}

void ActivateNext(Window& client, const MdiState& state, bool backwards) {
  const WindowRef active = WindowOf(state.active);
  // Going forward sends the active document to the bottom and takes the topmost one left: A, B, C
  // becomes B, C, A. Going back fetches the lowest one instead, which gives A, B, C again.
  if (active && !backwards) PutBehind(*active, kBottomOfSiblings);
  std::vector<WindowRef> documents = DocumentsOf(client);
  if (backwards) std::reverse(documents.begin(), documents.end());
  const auto next = std::find_if(documents.begin(), documents.end(), CanBeActive);
  if (next != documents.end()) ActivateMdiChild(**next);
}

/// Restores the open documents and gives each its place, the topmost last.
void Arrange(Window& client, Rect (*placeOf)(Rect room, int number, int count)) {
  std::vector<WindowRef> documents = DocumentsOf(client);
  std::erase_if(documents, [](const WindowRef& document) {
    return !document->Has(WS_VISIBLE) || document->Has(WS_MINIMIZE);
  });
  Rect room = client.ClientArea();
  // Leaves the icons their row at the bottom, but never more than half of the room.
  room.bottom -= std::min(ArrangeIconicWindows(client.handle), room.Height() / 2);
  const int count = static_cast<int>(documents.size());
  for (int number = 0; number < count; ++number) {
    // Number 0 is the bottom document: of three it is documents[2].
    Window& document = *documents[count - 1 - number];
    SetSizeState(document, SizeState::Normal);
    Place(document, placeOf(room, number, count), 0);
  }
}

// All documents get the same size, and the last of a run reaches the far edges. With a step of 24,
// a room 400 high and 10 documents, a run has 400 / 72 + 1 = 6 places. Number 7 starts over at
// place 1, with offset 24, and the height is 400 - 5 * 24 = 280.
Rect CascadePlace(Rect room, int number, int count) {
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  // The count is at least 1 here, as the clamp requires, because Arrange calls this only for
  // existing documents.
  const int length = std::clamp(room.Height() / (3 * step) + 1, 1, count);
  const int offset = number % length * step;
  const int spread = (length - 1) * step;
  return Rect::At(offset, offset, room.Width() - spread, room.Height() - spread);
}

/// Columns of nearly equal counts, with the topmost window at the top left.
Rect TilePlace(Rect room, int number, int count) {
  // Arrange counts from the bottom; here the topmost has to be 0.
  number = count - 1 - number;
  int columns = 1;
  while (columns * columns < count) ++columns;
  int column = 0;
  const auto rowsOf = [&](int each) {
    // The last columns take the remainder. Five documents make 3 columns of 1, 2 and 2 rows.
    return count / columns + (each >= columns - count % columns);
  };
  while (number >= rowsOf(column)) number -= rowsOf(column++);
  const int rows = rowsOf(column);
  // Multiplied before dividing, so that neighbours share an edge and no pixel is lost: a width of
  // 100 splits at 33 and 66.
  return {room.Width() * column / columns, room.Height() * number / rows,
          room.Width() * (column + 1) / columns, room.Height() * (number + 1) / rows};
}

MenuHandle ReplaceMenus(Window& client, MdiState& state, MenuHandle bar, MenuHandle windowMenu) {
  const WindowHandle frame = GetParent(client.handle);
  const MenuHandle former = GetMenu(frame);
  if (windowMenu) {
    // The list must leave the old menu before the handle changes, since the count refers to the
    // items there.
    Unlist(state);
    state.windowMenu = windowMenu;
    RefreshWindowMenu(client);
  }
  // A handle of 0 leaves the bar as it is, just as it leaves the window menu above.
  if (bar) SetMenu(frame, bar);
  return former;
}

/// The messages whose wParam names a child.
void CommandDocument(const Window& client, uint16_t message, WindowHandle handle) {
  const WindowRef child = WindowOf(handle);
  // The handle comes from the sender and may name any window; only the client's own children are
  // acted on.
  if (!child || child->parent != &client) return;
  if (message == WM_MDIDESTROY) {
    DestroyWindow(handle);
  } else if (message == WM_MDIACTIVATE) {
    ActivateMdiChild(*child);
  } else {
    ShowWindow(handle, message == WM_MDIMAXIMIZE ? SW_SHOWMAXIMIZED : SW_RESTORE);
  }
}

int32_t ClientProcedure(WindowHandle handle, uint16_t message, uint16_t wParam, uint32_t lParam) {
  const WindowRef client = WindowOf(handle);
  MdiState* const state = StateOf(client.get());
  if (state == nullptr) return DefWindowProc(handle, message, wParam, lParam);
  const Message received{handle, message, wParam, lParam};
  if (const auto refused = RefuseBrokenBuffer(BufferOwner::MdiClient, received)) return *refused;
  switch (message) {
    case WM_CREATE: {
      const FarAddress parameter =
          CheckedRead<CreateStruct>(lParam).value_or(CreateStruct{}).parameter;
      // 0 leaves the client without a window menu; an address that cannot be read fails.
      const auto creation =
          parameter == 0 ? ClientCreateStruct{} : CheckedRead<ClientCreateStruct>(parameter);
      // -1 makes the creation of the client fail.
      if (!creation) return -1;
      state->windowMenu = creation->windowMenu;
      state->firstChildId = creation->firstChildId;
      return 0;
    }
    case WM_MDICREATE:
      return CreateDocument(*client, *state, lParam).value;
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
      CommandDocument(*client, message, WindowHandle(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      // The high word is 1 if the document is maximised. A handle whose window is gone gives 0.
      return IsWindow(state->active) ? MakeLong(state->active.value, IsZoomed(state->active)) : 0;
    case WM_MDINEXT:
      ActivateNext(*client, *state, lParam != 0);
      return 0;
    case WM_MDICASCADE:
    case WM_MDITILE:
      Arrange(*client, message == WM_MDITILE ? TilePlace : CascadePlace);
      return 0;
    case WM_MDIICONARRANGE:
      ArrangeIconicWindows(handle);
      return 0;
    case WM_MDISETMENU:
      return ReplaceMenus(*client, *state, MenuHandle(LowWord(lParam)),
                          MenuHandle(HighWord(lParam)))
          .value;
    case WM_SIZE:
      if (!client->client.IsEmpty()) RefitChildren(*client);
      return 0;
    case WM_SETFOCUS:
      // An icon cannot take the focus, which then stays with the client.
      if (IsWindow(state->active) && !IsIconic(state->active)) SetFocus(state->active);
      return 0;
    case WM_NCACTIVATE:
      // The frame passes on its own activation, and the active document's caption follows it. The
      // client answers by itself and does not go to the default, which would paint a frame.
      SendMessage(state->active, WM_NCACTIVATE, wParam, lParam);
      return true;
    default:
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

}  // namespace

void RegisterMdiClientClass() {
  // Made only once, even if the class is registered again.
  static const FarAddress procedure = MakeWindowProcedure(ClientProcedure);
  RegisterClass({.style = CS_GLOBALCLASS,
                 .procedure = procedure,
                 .cursor = LoadCursor({}, IDC_ARROW),
                 .background = SystemColorBrush(COLOR_APPWORKSPACE),
                 .name = std::string(kClassName)});
}

bool IsMdiClient(const Window& window) {
  return window.windowClass->name == kClassName;
}

WindowRef ActiveMdiChild(WindowHandle client) {
  const MdiState* const state = StateOf(WindowOf(client).get());
  return state ? WindowOf(state->active) : nullptr;
}

void ActivateMdiChild(Window& child) {
  MdiState* const state = StateOf(child.parent);
  // A hidden document, or one being destroyed, cannot become active.
  if (state == nullptr || child.isBeingDestroyed || !child.Has(WS_VISIBLE)) return;
  const WindowRef client = child.parent->shared_from_this();
  // Raised even if it is active already, as another document may lie above it.
  PutBehind(child, kTopOfSiblings);
  // Also ends a loop: ChangeActive sets the focus, and WM_SETFOCUS leads back here through
  // DefMDIChildProc. By then the handle is stored and nothing more happens.
  if (state->active != child.handle) ChangeActive(*client, *state, child.shared_from_this());
}

// Finds a successor for a document that is hidden or destroyed. The caller must have cleared
// WS_VISIBLE or set isBeingDestroyed before, or the same document could be chosen again.
void RetireMdiChild(Window& child) {
  MdiState* const state = StateOf(child.parent);
  if (state == nullptr || child.parent->isBeingDestroyed) return;
  const WindowRef client = child.parent->shared_from_this();
  if (state->active == child.handle) {
    const std::vector<WindowRef> others = DocumentsOf(*client);
    const auto next = std::find_if(others.begin(), others.end(), CanBeActive);
    // Without a suitable document nothing is active from here on.
    ChangeActive(*client, *state, next == others.end() ? nullptr : *next);
  }
  // Needed for a document that was not active, since ChangeActive has not run for it.
  RefreshWindowMenu(*client);
}

void RefreshWindowMenu(Window& client) {
  MdiState* const state = StateOf(&client);
  if (state == nullptr) return;
  // Comes first, because the items carry the identifiers by which a choice finds its document. It
  // also runs if there is no menu to fill.
  const std::vector<WindowRef> documents = Renumber(client, *state);
  Unlist(*state);
  if (documents.empty() || !AppendMenu(state->windowMenu, MF_SEPARATOR, 0, {})) return;
  state->listedItems = 1;
  for (const WindowRef& document : documents) {
    // The count includes the separator and so equals the number of the next item. At 10 there are
    // nine documents in the list, and the others are left out.
    if (state->listedItems > kMostListedChildren) break;
    const std::string text =
        '&' + std::to_string(state->listedItems++) + ' ' + AsLabel(document->text);
    AppendMenu(state->windowMenu, document->handle == state->active ? MF_CHECKED : 0, document->id,
               text);
  }
}

}  // namespace zem::user

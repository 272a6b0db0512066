/*
 * Keeps the clipboard as a list of formats with their handles, and its text in step with the
 * host's. Host text comes in through ImportHostText while the clipboard is closed, and goes out
 * when CloseClipboard finds a change. Data may be missing until it is wanted: DataOf then converts
 * the other text format, or asks the owner, who answers through SetClipboardData. A program makes
 * a change by calling OpenClipboard, EmptyClipboard, SetClipboardData and CloseClipboard, in that
 * order.
 */
#include "platform/user/clipboard.h"

#include "platform/base/ansi_text.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/host/host.h"
#include "platform/kernel/global_heap.h"
#include "platform/keyboard/code_page.h"
#include "platform/user/clipboard_owner.h"
#include "platform/user/housekeeping.h"
#include "platform/user/messages.h"
#include "platform/user/messages/registered_names.h"
#include "platform/user/window.h"

namespace zem {
namespace {

/// The offset of the metafile's handle in a METAFILEPICT.
constexpr size_t kPictureMetafileOffset = 6;

struct Item {
  uint16_t format;
  uint16_t data;           ///< 0 until it is rendered or converted.
  bool isDerived = false;  ///< One text format, offered for the other.
};

struct Clipboard {
  std::vector<Item> items;
  bool isOpen = false;
  // Set by EmptyClipboard and SetClipboardData. CloseClipboard exports the text and tells the
  // viewer only if it is set.
  bool hasChanged = false;
  WindowHandle opener;
  WindowHandle owner;
  WindowHandle viewer;
  std::string hostText;  ///< As last seen or set. If it differs, another application has copied.
};

Clipboard gClipboard;

bool IsText(uint16_t format) {
  return format == CF_TEXT || format == CF_OEMTEXT;
}

uint16_t OtherText(uint16_t format) {
  return format == CF_TEXT ? CF_OEMTEXT : CF_TEXT;
}

Item* FindItem(uint16_t format) {
  for (Item& item : gClipboard.items) {
    if (item.format == format) return &item;
  }
  return nullptr;
}

void FreeData(const Item& item) {
  const uint16_t format = item.format;
  // Private data stays the program's own, and WM_DESTROYCLIPBOARD is its chance to free it.
  if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return;
  if (format == CF_BITMAP || format == CF_DSPBITMAP || format == CF_PALETTE ||
      (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST)) {
    DeleteObject(GdiHandle(item.data));
    return;
  }
  const std::span<uint8_t> bytes = GlobalBytes(MemoryHandle(item.data));
  // The metafile goes first, because its handle is read from the block that is freed after it. Of
  // a block too short to hold the handle, only the block is freed.
  if ((format == CF_METAFILEPICT || format == CF_DSPMETAFILEPICT) &&
      bytes.size() >= kPictureMetafileOffset + sizeof(MetafileHandle)) {
    DeleteMetaFile(Load<MetafileHandle>(&bytes[kPictureMetafileOffset]));
  }
  GlobalFree(MemoryHandle(item.data));
}

void PutItem(Item item) {
  Item* const former = FindItem(item.format);
  if (former == nullptr) return gClipboard.items.push_back(item);
  // Setting the same handle again must not free data that stays in use. The item also keeps its
  // place, and with it the order of EnumClipboardFormats.
  if (former->data != item.data) FreeData(*former);
  *former = item;
}

void PutData(uint16_t format, uint16_t data) {
  PutItem({format, data});
  if (!IsText(format)) return;
  const Item* const other = FindItem(OtherText(format));
  // Setting CF_TEXT alone thus also lists CF_OEMTEXT, with data 0. An older conversion is replaced
  // because its source has changed, but a format that the program set itself stays.
  if (other == nullptr || other->isDerived) PutItem({OtherText(format), 0, true});
}

void DropItems() {
  for (const Item& item : std::exchange(gClipboard.items, {})) FreeData(item);
}

void Disown() {
  // The owner is cleared before it gets the message, and the data is freed only after it has
  // answered.
  SendMessage(std::exchange(gClipboard.owner, {}), WM_DESTROYCLIPBOARD, 0, 0);
  DropItems();
}

uint16_t BlockOfText(std::string_view text) {
  return GlobalCopyOf(AsBytes(std::string(text) + '\0')).value;
}

/// Programs do not always end their text with a zero.
std::string TextOfBlock(uint16_t data) {
  const std::string_view text = AsText(GlobalBytes(MemoryHandle(data)));
  return std::string(text.substr(0, text.find('\0')));
}

uint16_t DataOf(uint16_t format) {
  const Item* item = FindItem(format);
  if (item == nullptr || item->data != 0) return item ? item->data : 0;
  if (item->isDerived) {
    // The source was set and not derived, so this recursion goes one step deep. It may still have
    // to ask the owner for the source.
    const std::string other = TextOfBlock(DataOf(OtherText(format)));
    PutItem({format, BlockOfText(format == CF_TEXT ? OemToAnsi(other) : AnsiToOem(other)), true});
  } else {
    SendMessage(gClipboard.owner, WM_RENDERFORMAT, format, 0);
  }
  // Rendering can replace items or make the list grow, so the pointer from before must not be used
  // again.
  item = FindItem(format);
  return item ? item->data : 0;
}

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // CR LF counts as one line end, and so does a lone LF: with CR LF wanted, a LF b CR LF c
    // becomes a CR LF b CR LF c. A lone CR is copied.
    if (text.substr(i, 2) == "\r\n") ++i;
    result += text[i] == '\n' ? lineEnd : text.substr(i, 1);
  }
  return result;
}

void ImportHostText() {
  if (gHost == nullptr || gClipboard.isOpen) return;
  std::string text = gHost->ClipboardText();
  if (text == gClipboard.hostText) return;
  // Noted before Disown, so that an owner that asks for formats while it handles
  // WM_DESTROYCLIPBOARD does not start the import again.
  gClipboard.hostText = text;
  Disown();
  if (text.empty()) return;
  const uint16_t block = BlockOfText(WithLineEnds(Utf8ToAnsi(text), "\r\n"));
  PutData(CF_TEXT, block);
  // Without memory for it now, the text is news again the next time.
  if (block == 0) gClipboard.hostText.clear();
}

void ExportHostText() {
  const std::string text = AnsiToUtf8(WithLineEnds(TextOfBlock(DataOf(CF_TEXT)), "\n"));
  if (gHost == nullptr) return;
  gHost->SetClipboardText(text);
  // Read back, because the host may return the text in another form, and a difference would count
  // as a copy by another application.
  gClipboard.hostText = gHost->ClipboardText();
}

/// Closes the clipboard even if an exception passes.
struct Session {
  explicit Session(WindowHandle window) : isOpen(OpenClipboard(window)) {}
  Session(const Session&) = delete;
  ~Session() {
    if (isOpen) gClipboard.isOpen = false;
  }

  bool isOpen;
};

}  // namespace

void user::ReleaseClipboardOf(WindowHandle window) {
  if (gClipboard.opener == window) gClipboard.isOpen = false;
  if (gClipboard.owner != window) return;
  const auto isPromised = [](const Item& item) { return item.data == 0 && !item.isDerived; };
  if (std::any_of(gClipboard.items.begin(), gClipboard.items.end(), isPromised)) {
    SendMessage(window, WM_RENDERALLFORMATS, 0, 0);
  }
  std::erase_if(gClipboard.items, isPromised);
  // A conversion whose source was dropped above can no longer be made. The test looks at a copy of
  // the list, because erase_if moves the items while it runs.
  std::erase_if(gClipboard.items, [items = gClipboard.items](const Item& item) {
    return item.isDerived && std::none_of(items.begin(), items.end(), [&](const Item& source) {
             return source.format == OtherText(item.format);
           });
  });
  gClipboard.owner = {};
}

void user::ResetClipboard() {
  DropItems();
  gClipboard = {};
}

bool OpenClipboard(WindowHandle window) {
  if ((window && !IsWindow(window)) || (gClipboard.isOpen && gClipboard.opener != window)) {
    return false;
  }
  // Has to come before isOpen is set, since an open clipboard is not imported into.
  ImportHostText();
  gClipboard.opener = window;
  return gClipboard.isOpen = true;
}

bool CloseClipboard() {
  if (!std::exchange(gClipboard.isOpen, false)) return false;
  if (!gClipboard.hasChanged) return true;
  // The clipboard counts as closed by now, yet the owner can still render a promised text, because
  // SetClipboardData accepts a kept promise.
  ExportHostText();
  // Cleared before the viewer is told, so that a viewer that opens and closes the clipboard in
  // answer does not set off another round.
  gClipboard.hasChanged = false;
  SendMessage(gClipboard.viewer, WM_DRAWCLIPBOARD, 0, 0);
  return true;
}

bool EmptyClipboard() {
  if (!gClipboard.isOpen) return false;
  Disown();
  gClipboard.owner = gClipboard.opener;
  return gClipboard.hasChanged = true;
}

uint16_t SetClipboardData(uint16_t format, uint16_t data) {
  // The owner keeps a promise without opening the clipboard.
  const Item* const item = FindItem(format);
  const bool keepsPromise = item != nullptr && item->data == 0 && !item->isDerived;
  if (format == 0 || !(gClipboard.isOpen || keepsPromise)) return 0;
  PutData(format, data);
  gClipboard.hasChanged |= !keepsPromise;
  return data;
}

uint16_t GetClipboardData(uint16_t format) {
  return gClipboard.isOpen ? DataOf(format) : 0;
}

uint16_t EnumClipboardFormats(uint16_t previous) {
  if (!gClipboard.isOpen) return 0;
  bool isNext = previous == 0;
  for (const Item& item : gClipboard.items) {
    // The matching item sets the flag and the one after it reads it. With CF_TEXT and CF_OEMTEXT
    // listed, 0 gives CF_TEXT, CF_TEXT gives CF_OEMTEXT, and CF_OEMTEXT gives 0.
    if (std::exchange(isNext, item.format == previous)) return item.format;
  }
  return 0;
}

bool IsClipboardFormatAvailable(uint16_t format) {
  ImportHostText();
  return FindItem(format) != nullptr;
}

int CountClipboardFormats() {
  ImportHostText();
  return static_cast<int>(gClipboard.items.size());
}

int GetPriorityClipboardFormat(std::span<const uint16_t> formats) {
  if (CountClipboardFormats() == 0) return 0;
  const auto found = std::find_if(formats.begin(), formats.end(), FindItem);
  return found == formats.end() ? -1 : *found;
}

uint16_t RegisterClipboardFormat(std::string_view name) {
  return user::RegisterName(name);
}

std::string GetClipboardFormatName(uint16_t format) {
  return user::RegisteredName(format);
}

WindowHandle GetClipboardOwner() {
  return gClipboard.owner;
}

WindowHandle GetClipboardViewer() {
  return IsWindow(gClipboard.viewer) ? gClipboard.viewer : WindowHandle();
}

WindowHandle SetClipboardViewer(WindowHandle window) {
  // Only the head of the viewer chain is kept here. The new head gets the former one back and has
  // to pass the messages on to it.
  const WindowHandle next = GetClipboardViewer();
  gClipboard.viewer = window;
  SendMessage(window, WM_DRAWCLIPBOARD, 0, 0);
  return next;
}

bool ChangeClipboardChain(WindowHandle leaving, WindowHandle next) {
  if (gClipboard.viewer != leaving) {
    return SendMessage(gClipboard.viewer, WM_CHANGECBCHAIN, leaving.value, next.value) != 0;
  }
  gClipboard.viewer = next;
  return true;
}

bool CopyTextToClipboard(WindowHandle owner, std::string_view text) {
  const Session session(owner);
  if (!session.isOpen) return false;
  // Without memory for the new text, what was there before stays.
  const uint16_t block = BlockOfText(text);
  if (block == 0) return false;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  return CloseClipboard();
}

std::string TextOnClipboard() {
  ImportHostText();
  return TextOfBlock(DataOf(CF_TEXT));
}

}  // namespace zem

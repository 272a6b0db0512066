// CLIP COPY, CLIP PASTE, CLRCLIP and HARDCOPY.

#include "winrt/clipboard_statements.h"

#include <utility>
#include <vector>

#include "common/error.h"
#include "platform/base/constants.h"
#include "platform/kernel/global_heap.h"
#include "platform/user/clipboard.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "winrt/graphics_hooks.h"
#include "winrt/handler_groups.h"
#include "winrt/program_windows.h"

namespace zem::winrt {
namespace {

uint16_t gClipFormat = CF_TEXT;

/// Of the text that was read last.
uint32_t gClipSize = 0;

std::vector<MemoryHandle> gClipCopies;

/// Keeps the clipboard open while it lives.
class OpenedClipboard {
 public:
  OpenedClipboard() : isOpen_(OpenClipboard(gCurrentHwnd)) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (isOpen_) CloseClipboard();
  }

  bool IsOpen() const { return isOpen_; }

  void Require() const {
    if (!isOpen_) RaiseError(ERR_CLIPBOARD_OPEN);
  }

 private:
  const bool isOpen_;
};

bool IsTextFormat() {
  return gClipFormat == CF_TEXT || gClipFormat == CF_OEMTEXT;
}

void SetFormat(Cursors& cursors) {
  gClipFormat = LowWord(cursors.PopLong());
}

void Empty(Cursors&) {
  const OpenedClipboard clipboard;
  clipboard.Require();
  EmptyClipboard();
}

MemoryHandle CopyText(FarAddress address, uint32_t length) {
  const auto text = CheckedBytes(address, length);
  if (!text) RaiseError(ERR_BAD_ADDRESS);
  // A block needs at least one byte: the end of an empty text.
  constexpr uint8_t kEmptyText[] = {0};
  const MemoryHandle copy = text->empty() ? GlobalCopyOf(kEmptyText) : GlobalCopyOf(*text);
  if (!copy) RaiseError(ERR_OUT_OF_MEMORY);
  return copy;
}

// CLIP COPY address or handle, length
void Put(Cursors& cursors) {
  const auto [data, length] = cursors.PopArguments<2, uint32_t>();
  const OpenedClipboard clipboard;
  clipboard.Require();
  SetClipboardData(gClipFormat, IsTextFormat() ? CopyText(data, length).value : LowWord(data));
}

FarAddress HandOutText(MemoryHandle text) {
  gClipSize = GlobalSize(text);
  const MemoryHandle copy = GlobalCopyOf(GlobalBytes(text));
  if (copy) gClipCopies.push_back(copy);
  return GlobalLock(copy);
}

// CLIP PASTE address or handle, size
void Get(Cursors& cursors) {
  const OpenedClipboard clipboard;
  clipboard.Require();
  const uint16_t data = GetClipboardData(gClipFormat);
  if (data == 0) RaiseError(ERR_CLIPBOARD_FORMAT);
  const FarAddress result = IsTextFormat() ? HandOutText(MemoryHandle(data)) : data;
  PushResults(cursors, {static_cast<int32_t>(result), static_cast<int32_t>(gClipSize)});
}

// HARDCOPY
void CopyScreen(Cursors&) {
  const OpenedClipboard clipboard;
  if (!clipboard.IsOpen() || gGraphicsHooks == nullptr) return;
  // The rectangle copy takes both corners as pixels of the picture, so the far one is the last
  // pixel of the screen, not the first beyond it.
  const BitmapHandle picture = gGraphicsHooks->CopyRectangle(
      ScopedDc({}), 0, 0, GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  if (picture) SetClipboardData(CF_BITMAP, picture.value);
}

}  // namespace

void FreeClipboardCopies() {
  for (const MemoryHandle copy : std::exchange(gClipCopies, {})) {
    GlobalUnlock(copy);
    GlobalFree(copy);
  }
}

void InstallClipboardStatements(HandlerTable& table) {
  table.Add({
      {TK_CLIP_FORMAT, SetFormat},
      {TK_CLIPBOARD_EMPTY, Empty},
      {TK_CLIPBOARD_PUT, Put},
      {TK_CLIPBOARD_GET, Get},
      {TK_HARDCOPY, CopyScreen},
  });
}

}  // namespace zem::winrt

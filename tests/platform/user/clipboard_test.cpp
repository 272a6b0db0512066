/*
 * Checks the clipboard as a bridge to the host's text and as the owner of data that a window may
 * promise and deliver later.
 */
#include "platform/user/clipboard.h"

#include "platform/base/ansi_text.h"
#include "platform/base/far_memory.h"
#include "platform/kernel/global_heap.h"
#include "support/desktop_fixture.h"

namespace zem {
namespace {

using Clipboard = test::DesktopTest;

TEST_F(Clipboard, SharesTextWithTheHost) {
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  CopyTextToClipboard({}, "Größe\r\nzwei"_ansi);
  // The host's side uses UTF-8 and plain line feeds, the program's side ANSI and CR LF.
  EXPECT_EQ(host.ClipboardText(), "Größe\nzwei");

  host.SetClipboardText("ü\n");
  EXPECT_EQ(TextOnClipboard(), "ü\r\n"_ansi);
  OpenClipboard({});
  // Only host text was set; the OEM format is converted from it on request.
  EXPECT_EQ(CheckedText(GlobalLock(MemoryHandle(GetClipboardData(CF_OEMTEXT)))), "\x81\r\n");
}

TEST_F(Clipboard, KeepsWhatItHadWhenThereIsNoRoomForNewText) {
  host.SetClipboardText("from elsewhere");
  EXPECT_EQ(TextOnClipboard(), "from elsewhere");
  // Makes the next allocation fail, until -1 turns that off. The copy has to fail before the old
  // contents are dropped.
  FailAllocationAfter(0);
  EXPECT_FALSE(CopyTextToClipboard({}, "new"));
  FailAllocationAfter(-1);
  EXPECT_EQ(TextOnClipboard(), "from elsewhere");
  EXPECT_EQ(host.ClipboardText(), "from elsewhere");
}

TEST_F(Clipboard, OwnsItsDataAndAsksForWhatWasPromised) {
  const uint16_t format = RegisterClipboardFormat("Ours");
  const MemoryHandle block = GlobalAlloc(GMEM_MOVEABLE, 8);
  const WindowHandle owner = MakeWindow();
  // Plays the owner, which supplies the block only when asked to render the format.
  procedure = [&](WindowHandle, uint16_t message, uint16_t wanted, uint32_t) {
    return message == WM_RENDERFORMAT ? SetClipboardData(wanted, block.value) : 0;
  };
  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_FALSE(OpenClipboard(MakeWindow()));
  EmptyClipboard();
  // A zero handle only promises the format.
  SetClipboardData(format, 0);
  CloseClipboard();
  // Nothing is handed out while the clipboard is closed.
  EXPECT_EQ(GetClipboardData(format), 0);

  OpenClipboard({});
  EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("OURS")), block.value);
  EmptyClipboard();
  // The block passed to the clipboard with SetClipboardData, so emptying freed it.
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(Received(WM_DESTROYCLIPBOARD).size(), 1u);
}

}  // namespace
}  // namespace zem

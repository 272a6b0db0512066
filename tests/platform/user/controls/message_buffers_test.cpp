// Every message of the windows' and controls' tables is sent with its buffer one byte short of what
// its rule asks for, at the end of its block, and with an address in no block. It must give its
// failure value and leave every byte in and after the block as it was; a message that fills at most
// a given size may fill what its block holds, but reports no more than that.

#include "platform/user/controls/message_buffers.h"

#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/control.h"
#include "support/cut_buffer.h"
#include "support/desktop_fixture.h"

namespace zem::test {
namespace {

using user::BufferOwner;
using user::MessageBuffer;

struct Window {
  BufferOwner owner;
  const char* className;
  uint32_t style;
  uint16_t addMessage;
};

constexpr Window kWindows[] = {
    {BufferOwner::Window, nullptr, 0, 0},
    {BufferOwner::Edit, "edit", ES_MULTILINE, 0},
    {BufferOwner::ListBox, "listbox", LBS_MULTIPLESEL | LBS_HASSTRINGS, LB_ADDSTRING},
    {BufferOwner::ListBox, "listbox", LBS_HASSTRINGS, LB_ADDSTRING},
    {BufferOwner::ComboBox, "combobox", CBS_DROPDOWN | CBS_HASSTRINGS, CB_ADDSTRING},
    {BufferOwner::MdiClient, "mdiclient", 0, 0},
};

/// Large enough for what the windows hold, and for three words.
uint16_t CountFor(const MessageBuffer& rule) {
  if (rule.length == MessageBuffer::Length::WParamCount) return rule.unit == 1 ? 64 : 3;
  return 0;
}

using MessageBuffers = DesktopTest;

TEST_F(MessageBuffers, EachMessageRefusesABufferThatItsBlockCutsShort) {
  ASSERT_EQ(BytesLeftInBlock(kNowhere), 0u);
  const WindowHandle parent = MakeWindow();
  for (const auto& [owner, className, style, addMessage] : kWindows) {
    const WindowHandle window = className == nullptr
                                    ? MakeWindow()
                                    : CreateWindow(className, "Text", WS_CHILD | WS_VISIBLE | style,
                                                   0, 0, 100, 80, parent, MenuHandle(1), {}, 0);
    for (const char* fruit : {"pear", "Apple"}) {
      if (addMessage != 0) user::SendText(window, addMessage, 0, fruit);
    }
    SendMessage(window, LB_SETSEL, 1, 0);

    // A combo box passes most of its messages on to its list, which answers them as its own.
    std::vector<std::pair<uint16_t, MessageBuffer>> rules;
    for (const MessageBuffer& rule : user::MessageBuffersOf(owner)) {
      rules.emplace_back(rule.message, rule);
    }
    if (owner == BufferOwner::ComboBox) {
      for (MessageBuffer rule : user::MessageBuffersOf(BufferOwner::ListBox)) {
        const auto message = user::ComboMessageFor(rule.message);
        if (!message) continue;
        if (rule.length == MessageBuffer::Length::ItemText)
          rule.unit = *user::ComboMessageFor(rule.unit);
        rules.emplace_back(*message, rule);
      }
    }

    for (const auto& [message, rule] : rules) {
      const std::string name =
          std::string(className ? className : "window") + " message " + std::to_string(message);
      const uint16_t wParam = CountFor(rule);
      EXPECT_EQ(SendMessage(window, message, wParam, kNowhere), rule.failure) << name;

      const std::optional<uint32_t> bytes =
          rule.length == MessageBuffer::Length::ToTheZero
              ? std::optional<uint32_t>(9)
              : user::BufferBytes(rule, {window, message, wParam, 0});
      if (!bytes || *bytes == 0) continue;
      for (const uint32_t room : {*bytes - 1, std::min(*bytes - 1, 4u)}) {
        const CutBuffer buffer(room);
        const int32_t result = SendMessage(window, message, wParam, buffer.Address());
        ExpectCutBufferKept(buffer, rule.access, result, rule.failure, name);
      }
    }
  }
}

}  // namespace
}  // namespace zem::test

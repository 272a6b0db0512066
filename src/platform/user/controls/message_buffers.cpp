/*
 * Checks the buffer whose address a message carries in lParam. Every kind of window has a constant
 * table of rules; RefuseBrokenBuffer looks up the message there, BufferBytes turns the rule into a
 * byte count, and KeepsRule tests the address against it. An empty result means that there is no
 * objection, and a value is the rule's failure value. Nothing is kept between calls, but the
 * length of an item's text is asked of the window itself by a nested message.
 */
#include "platform/user/controls/message_buffers.h"

#include <algorithm>

#include "platform/base/constants.h"
#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/user/mdi.h"

namespace zem::user {
namespace {

using enum BufferAccess;
using Length = MessageBuffer::Length;

constexpr uint16_t kRectBytes = sizeof(Rect);
constexpr uint16_t kWordBytes = sizeof(int16_t);
constexpr uint32_t kItemDataBytes = sizeof(uint32_t);

// Fields left out of a row take their defaults: units of 1 byte, failure value 0, and an address
// of 0 that is checked like any other.
constexpr MessageBuffer kWindowBuffers[] = {
    {WM_SETTEXT, Reads, Length::ToTheZero, 1, 0, true},
    {WM_GETTEXT, FillsAtMost, Length::WParamCount},
};

constexpr MessageBuffer kEditBuffers[] = {
    {WM_SETTEXT, Reads, Length::ToTheZero, 1, 0, true},
    {WM_GETTEXT, FillsAtMost, Length::WParamCount},
    {EM_REPLACESEL, Reads, Length::ToTheZero, 1, 0, true},
    {EM_GETRECT, Fills, Length::Fixed, kRectBytes},
    {EM_SETRECT, Reads, Length::Fixed, kRectBytes, 0, true},
    {EM_SETRECTNP, Reads, Length::Fixed, kRectBytes, 0, true},
    {EM_SETTABSTOPS, Reads, Length::WParamCount, kWordBytes},
    {EM_GETLINE, Fills, Length::Measured},
};

// LB_DIR lacks the last flag of the rows above it, so its address is checked even where the items
// are not texts.
constexpr MessageBuffer kListBoxBuffers[] = {
    {LB_ADDSTRING, Reads, Length::ToTheZero, 1, LB_ERR, true, true},
    {LB_INSERTSTRING, Reads, Length::ToTheZero, 1, LB_ERR, true, true},
    {LB_FINDSTRING, Reads, Length::ToTheZero, 1, LB_ERR, true, true},
    {LB_SELECTSTRING, Reads, Length::ToTheZero, 1, LB_ERR, true, true},
    {LB_DIR, Reads, Length::ToTheZero, 1, LB_ERR, true},
    {LB_GETTEXT, Fills, Length::ItemText, LB_GETTEXTLEN, LB_ERR},
    {LB_GETITEMRECT, Fills, Length::Fixed, kRectBytes, LB_ERR},
    {LB_SETTABSTOPS, Reads, Length::WParamCount, kWordBytes},
    {LB_GETSELITEMS, FillsAtMost, Length::WParamCount, kWordBytes, LB_ERR},
};

// The messages that go on to the list and the field follow their rules there.
constexpr MessageBuffer kComboBoxBuffers[] = {
    {WM_GETTEXT, FillsAtMost, Length::WParamCount},
    {CB_GETDROPPEDCONTROLRECT, Fills, Length::Fixed, kRectBytes, CB_ERR},
};

constexpr MessageBuffer kMdiClientBuffers[] = {
    {WM_MDICREATE, Reads, Length::Fixed, sizeof(MdiCreateStruct)},
};

bool KeepsRule(const MessageBuffer& rule, const Message& message, bool itemsAreTexts) {
  const FarAddress address = message.lParam;
  if (rule.zeroIsNothing && address == 0) return true;
  // This has to come before BufferBytes, which gives nothing for a Measured length too; the buffer
  // would then be checked as a text up to its zero.
  if (rule.length == Length::Measured) return BytesLeftInBlock(address) != 0;
  // Only a text up to its zero has no length to count.
  const uint32_t bytes = BufferBytes(rule, message, itemsAreTexts).value_or(kToTheZero);
  return BufferFits(address, rule.access, bytes);
}

}  // namespace

std::span<const MessageBuffer> MessageBuffersOf(BufferOwner owner) {
  switch (owner) {
    case BufferOwner::Window:
      return kWindowBuffers;
    case BufferOwner::Edit:
      return kEditBuffers;
    case BufferOwner::ListBox:
      return kListBoxBuffers;
    case BufferOwner::ComboBox:
      return kComboBoxBuffers;
    case BufferOwner::MdiClient:
      return kMdiClientBuffers;
  }
  // A value outside the enumeration gets an empty table, and with it no message is refused.
  return {};
}

std::optional<uint32_t> BufferBytes(const MessageBuffer& rule, const Message& message,
                                    bool itemsAreTexts) {
  switch (rule.length) {
    case Length::Fixed:
      return rule.unit;
    case Length::WParamCount:
      // Widened before the multiplication, so that the count cannot wrap at 16 bits: a wParam of
      // 40000 with 2-byte units asks for 80000 bytes.
      return uint32_t{message.wParam} * rule.unit;
    case Length::ItemText: {
      // An item that is not there leaves the message to fail on its own.
      const int32_t length = SendMessage(message.window, rule.unit, message.wParam, 0);
      if (length < 0) return 0;
      // A text of length 5 needs 6 bytes. Where the items are not texts, the length only shows
      // that the item exists.
      return itemsAreTexts ? static_cast<uint32_t>(length) + 1 : kItemDataBytes;
    }
    case Length::ToTheZero:
    case Length::Measured:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<int32_t> RefuseBrokenBuffer(BufferOwner owner, const Message& message,
                                          bool itemsAreTexts) {
  const std::span<const MessageBuffer> rules = MessageBuffersOf(owner);
  const auto rule = std::ranges::find(rules, message.message, &MessageBuffer::message);
  // A message without a row passes unchecked.
  if (rule == rules.end() || (rule->onlyForTexts && !itemsAreTexts)) return std::nullopt;
  if (KeepsRule(*rule, message, itemsAreTexts)) return std::nullopt;
  return rule->failure;
}

}  // namespace zem::user

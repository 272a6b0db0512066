#pragma once

// What the messages of windows and controls do with an address in lParam, and how long the buffer
// there must be: the same rules as for the system functions. A message whose buffer breaks its rule
// does nothing and gives its failure value; one that fills at most a given size fills what its
// block holds and reports no more than that.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/far_memory.h"
#include "platform/user/messages.h"

namespace zem::user {

/// The windows whose procedures follow a table of their own.
enum class BufferOwner : uint8_t { Window, Edit, ListBox, ComboBox, MdiClient };

struct MessageBuffer {
  enum class Length : uint8_t {
    ToTheZero,    ///< a text up to its zero
    Fixed,        ///< `unit` bytes
    WParamCount,  ///< wParam elements of `unit` bytes
    ItemText,     ///< the item wParam's text and its zero, or its 4 bytes of data; `unit` is the
                  ///< message that asks for the text's length
    Measured,     ///< follows from what lies there, which the handler measures itself
  };

  uint16_t message;
  BufferAccess access;
  Length length;
  uint16_t unit = 1;
  int32_t failure = 0;
  bool zeroIsNothing = false;  ///< 0 stands for no buffer, or for the empty text
  bool onlyForTexts = false;   ///< lParam is a number where the items are not texts
};

std::span<const MessageBuffer> MessageBuffersOf(BufferOwner owner);

/// The bytes that a rule asks for; nothing for a text up to its zero or a Measured length.
std::optional<uint32_t> BufferBytes(const MessageBuffer& rule, const Message& message,
                                    bool itemsAreTexts = true);

/// The failure value if the message's buffer breaks the owner's rule for it.
std::optional<int32_t> RefuseBrokenBuffer(BufferOwner owner, const Message& message,
                                          bool itemsAreTexts = true);

}  // namespace zem::user

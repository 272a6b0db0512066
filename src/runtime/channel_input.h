#pragma once

// Reading from channels. The end of a file raises ERR_END_OF_FILE unless something else is said.

#include <string>

#include "runtime/channels.h"

namespace zem {

/// A longer line of a file is continued by the next read.
inline constexpr size_t kMaxFileLineLength = 261;

/// Likewise for an item of INPUT #, and the length of a line typed for LINE INPUT.
inline constexpr size_t kMaxItemLength = 255;

uint8_t ReadChannelByte(Channel& channel);

/// Fills the whole block. On a file, a block of no bytes counts as incomplete too.
void ReadChannelBlock(Channel& channel, std::span<uint8_t> block);

/// One item of INPUT #, without its quotes and the comma or line end behind it. A file's end ends
/// its last item, but raises the error before the first byte and inside quotes. A serial port is
/// waited for, until Break; the other devices give the console's next item.
std::string ReadChannelItem(Channel& channel);

/// A line without its line end, from a file or a serial port as above; the other devices give the
/// console's next item. The last line of a file need not have a line end. The view is good until
/// the next call.
std::string_view ReadChannelLine(Channel& channel);

/// Likewise, but nothing once a file has ended or Break has ended the wait for a port.
std::optional<std::string_view> ReadChannelLineOrEnd(Channel& channel);

}  // namespace zem

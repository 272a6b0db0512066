#pragma once

// The channels #0 to #99, and which channel the current statement works on.

#include <memory>
#include <optional>
#include <vector>

#include "common/cursors.h"
#include "platform/dos/file_stream.h"
#include "runtime/devices.h"

namespace zem {

inline constexpr int kChannelCount = 100;

/// The layout of the records of a random-access file.
struct FieldRecord {
  struct Field {
    uint16_t width;
    bool isString;  ///< the address is that of a string's descriptor, not of the data
    FarAddress address;
  };

  uint16_t length = 0;
  uint16_t usedLength = 0;
  std::vector<Field> fields;
};

/// An open channel has either a file or a device.
struct Channel {
  DeviceCode device = DeviceCode::None;
  std::unique_ptr<FileStream> file;
  std::optional<FieldRecord> record;
  uint8_t column = 0;  ///< where the next character is printed, counting from 0

  bool IsOpen() const { return file || device != DeviceCode::None; }
  /// The console, CON: or VID:, whose input is typed and shows in the current window.
  bool IsConsole() const { return !file && !IsPort(device); }
};

/// What PRINT and LPRINT write to when they name no channel.
extern Channel gConsoleChannel;
extern Channel gPrinterChannel;

/// Always open: closing it selects the console.
extern Channel* gCurrentChannel;

/// Only the low word of a channel number counts.
inline uint16_t PopChannelNumber(Cursors& cursors) {
  return static_cast<uint16_t>(cursors.PopLong());
}

/// Null unless a channel of that number is open.
Channel* FindChannel(uint16_t number);

/// Raises ERR_CHANNEL_NUMBER or ERR_CHANNEL_CLOSED.
Channel& LookupChannel(uint16_t number);

/// OPEN. The channel becomes the current one.
void OpenChannel(char mode, uint16_t number, std::string_view name, uint16_t recordLength);

/// Raises an error if what was written could not be stored; the channel is closed all the same.
void CloseChannel(uint16_t number);

/// CLOSE, END and CLEAR: closes all but #0, which is only flushed, and then raises the first error.
void CloseAllChannels();

/// For a run that ends with its channels open, so that their files are complete meanwhile.
void FlushAllChannels();

/// The run-time reset: closes every channel and port, and raises nothing.
void ResetChannels();

/// Raises the negated errno that stands for the error, if it is one.
void RaiseErrnoError(DosError error);

/// Moves in a file. A position that does not exist is ignored; a failed write is raised.
void SeekInFile(FileStream& file, int64_t offset, SeekOrigin origin);

}  // namespace zem

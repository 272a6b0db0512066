/*
 * Keeps the table of numbered channels and the pointer to the one that statements work on.
 * OpenChannel ties a slot to a device or a file and selects it; Close empties the slot and falls
 * back to the console if it was selected. The local Close and Flush return their errors, so that
 * each caller can raise them at once, raise them later or drop them.
 */
#include "runtime/channels.h"

#include <algorithm>

#include "common/error.h"
#include "platform/base/ansi_text.h"

namespace zem {
namespace {

constexpr int kMaxFieldRecords = 16;

std::array<Channel, kChannelCount> gChannels;

StreamMode StreamModeOf(char letter) {
  switch (AsciiUpper(letter)) {
    case 'I':
      return StreamMode::Read;
    case 'O':
      return StreamMode::Write;
    case 'A':
      return StreamMode::Append;
    case 'U':
      return StreamMode::Update;
    case 'R':
      return StreamMode::UpdateOrCreate;
    default:
      RaiseError(ERR_OPEN_MODE);
  }
}

void AttachFieldRecord(Channel& channel, uint16_t recordLength) {
  const auto inUse = std::count_if(gChannels.begin(), gChannels.end(),
                                   [](const Channel& other) { return other.record.has_value(); });
  // The new channel has no record yet and is not counted, so 16 records can exist and the 17th
  // raises. Closing a channel gives its place back.
  if (inUse == kMaxFieldRecords) RaiseError(ERR_RANDOM_ACCESS);
  channel.record = FieldRecord{.length = recordLength};
}

DosError Close(Channel& channel) {
  // The error is fetched first, because the reset below destroys the stream. A slot that is
  // already closed passes through unharmed.
  const DosError error = channel.file ? channel.file->Close() : DosError::None;
  CloseDevicePort(channel.device);
  channel = Channel{};
  if (gCurrentChannel == &channel) gCurrentChannel = &gConsoleChannel;
  return error;
}

DosError Flush(Channel& channel) {
  return channel.file ? channel.file->Flush() : DosError::None;
}

}  // namespace

Channel gConsoleChannel{.device = DeviceCode::Console};
Channel gPrinterChannel{.device = DeviceCode::Lpt1};
constinit Channel* gCurrentChannel = &gConsoleChannel;

Channel* FindChannel(uint16_t number) {
  return number < kChannelCount && gChannels[number].IsOpen() ? &gChannels[number] : nullptr;
}

Channel& LookupChannel(uint16_t number) {
  if (number >= kChannelCount) RaiseError(ERR_CHANNEL_NUMBER);
  if (!gChannels[number].IsOpen()) RaiseError(ERR_CHANNEL_CLOSED);
  return gChannels[number];
}

void OpenChannel(char mode, uint16_t number, std::string_view name, uint16_t recordLength) {
  if (number >= kChannelCount) RaiseError(ERR_CHANNEL_NUMBER);
  Channel& channel = gChannels[number];
  if (channel.IsOpen()) RaiseError(ERR_CHANNEL_OPEN);

  // Device names come first, so for a device the mode letter is not even looked at.
  if (const DeviceCode device = DeviceOfName(name); device != DeviceCode::None) {
    // A port that does not open leaves the channel closed.
    OpenDevicePort(device);
    channel.device = device;
    gCurrentChannel = &channel;
    return;
  }
  // A bad letter raises here, before a file is created or emptied.
  const StreamMode streamMode = StreamModeOf(mode);
  auto file = FileStream::Open(name, streamMode);
  RaiseErrnoError(file.Error());
  channel.file = std::move(*file);
  gCurrentChannel = &channel;
  if (streamMode == StreamMode::UpdateOrCreate) AttachFieldRecord(channel, recordLength);
}

void CloseChannel(uint16_t number) {
  // A number out of range or a closed channel is silently ignored.
  if (number < kChannelCount) RaiseErrnoError(Close(gChannels[number]));
}

void CloseAllChannels() {
  DosError first = DosError::None;
  // Every channel gets its turn before anything is raised. The order is downwards, so if #7 and #3
  // both fail, the error of #7 is the one reported.
  for (int number = kChannelCount - 1; number >= 0; --number) {
    const DosError error = number == 0 ? Flush(gChannels[number]) : Close(gChannels[number]);
    if (!Failed(first)) first = error;
  }
  RaiseErrnoError(first);
}

void FlushAllChannels() {
  for (Channel& channel : gChannels) Flush(channel);
}

void ResetChannels() {
  // Unlike CloseAllChannels this closes #0 too.
  for (Channel& channel : gChannels) Close(channel);
  CloseAllDevicePorts();
  gConsoleChannel.column = 0;
  gPrinterChannel.column = 0;
  gCurrentChannel = &gConsoleChannel;
}

void RaiseErrnoError(DosError error) {
  // An errno of 2 is raised as error -2.
  if (Failed(error)) RaiseError(static_cast<ErrorCode>(-ErrnoOf(error)));
}

void SeekInFile(FileStream& file, int64_t offset, SeekOrigin origin) {
  const DosError error = file.Seek(offset, origin);
  if (error != DosError::InvalidArgument) RaiseErrnoError(error);
}

}  // namespace zem

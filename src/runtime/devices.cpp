#include "runtime/devices.h"

#include <array>
#include <optional>

#include "common/error.h"
#include "core/line_start.h"
#include "platform/base/ansi_text.h"
#include "platform/dos/comm.h"
#include "platform/user/desktop.h"
#include "runtime/console.h"

namespace zem {
namespace {

/// In the order of the codes, from -1 down.
constexpr std::array<std::string_view, 10> kDeviceNames = {
    "CON:", "VID:", "LPT1:", "LPT2:", "LPT3:", "LPT4:", "COM1:", "COM2:", "COM3:", "COM4:"};

constexpr uint16_t kPortQueueBytes = 4096;

/// In the same order. 0 is a good id, that of COM1.
constinit std::array<std::optional<int>, kDeviceNames.size()> gCommIds;

size_t IndexOf(DeviceCode device) {
  return -static_cast<int>(device) - 1;
}

DeviceCode DeviceAt(size_t index) {
  return static_cast<DeviceCode>(-static_cast<int>(index) - 1);
}

[[noreturn]] void RaisePortError(DeviceCode port) {
  RaiseError(port >= DeviceCode::Lpt4 ? ERR_LPT : ERR_COM);
}

int OpenedPortId(DeviceCode port) {
  std::optional<int>& id = gCommIds[IndexOf(port)];
  if (!id) {
    const int opened = OpenComm(kDeviceNames[IndexOf(port)], kPortQueueBytes, kPortQueueBytes);
    if (opened < 0) RaisePortError(port);
    id = opened;
  }
  return *id;
}

/// Nothing can ever arrive through a file that stands for a port, so a read of one fails at once.
int ReadablePortId(DeviceCode port) {
  const int id = OpenedPortId(port);
  if (!dos::CanReadComm(id)) RaisePortError(port);
  return id;
}

}  // namespace

DeviceCode DeviceOfName(std::string_view name) {
  for (size_t i = 0; i < kDeviceNames.size(); ++i) {
    if (StartsWithIgnoringCase(name, kDeviceNames[i])) return DeviceAt(i);
  }
  return DeviceCode::None;
}

void OpenDevicePort(DeviceCode device) {
  if (IsPort(device)) OpenedPortId(device);
}

void CloseDevicePort(DeviceCode device) {
  if (!IsPort(device)) return;
  std::optional<int>& id = gCommIds[IndexOf(device)];
  if (id) CloseComm(*id);
  id.reset();
}

void CloseAllDevicePorts() {
  for (size_t i = 0; i < kDeviceNames.size(); ++i) CloseDevicePort(DeviceAt(i));
}

void WriteToDevice(DeviceCode device, std::string_view bytes) {
  if (!IsPort(device)) return gConsole->Write(bytes);
  if (WriteComm(OpenedPortId(device), AsBytes(bytes)) <= 0) RaisePortError(device);
}

std::optional<uint8_t> AwaitPortByte(DeviceCode port) {
  // Short enough that Break is seen at once, long enough that a wait costs nothing.
  constexpr int kSliceMilliseconds = 20;
  const int id = ReadablePortId(port);
  for (;;) {
    uint8_t byte = 0;
    if (ReadComm(id, {&byte, 1}) == 1) return byte;
    ServeFrame();
    if (IsBreakRequested() || NoticeBreak()) return std::nullopt;
    if (dos::AwaitCommInput(id, kSliceMilliseconds) == dos::CommWait::LineLost) {
      RaisePortError(port);
    }
  }
}

void UngetPortByte(DeviceCode port, uint8_t byte) {
  UngetCommChar(OpenedPortId(port), static_cast<char>(byte));
}

uint8_t ReadFromDevice(DeviceCode device) {
  if (!IsPort(device)) return gConsole->WaitForKey();
  uint8_t byte = 0;
  if (ReadComm(ReadablePortId(device), {&byte, 1}) < 0) RaiseError(ERR_END_OF_FILE);
  return byte;
}

}  // namespace zem

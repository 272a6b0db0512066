#pragma once

// The devices that a channel can stand for. A port is opened by whoever needs it first, and is
// shared by all who name it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zem {

/// Programs see these numbers through _FILE.
enum class DeviceCode : int8_t {
  None = 0,
  Console = -1,
  Video = -2,
  Lpt1 = -3,
  Lpt4 = -6,
  Com1 = -7,
  Com4 = -10,
};

constexpr bool IsPort(DeviceCode device) {
  return device <= DeviceCode::Lpt1 && device >= DeviceCode::Com4;
}

constexpr bool IsSerialPort(DeviceCode device) {
  return device <= DeviceCode::Com1 && device >= DeviceCode::Com4;
}

/// The device whose name, such as "lpt2:", the text begins with; None for the name of a file.
DeviceCode DeviceOfName(std::string_view name);

/// Raises ERR_LPT or ERR_COM. Does nothing for a port that is open, or a device that is no port.
void OpenDevicePort(DeviceCode device);

void CloseDevicePort(DeviceCode device);
void CloseAllDevicePorts();

void WriteToDevice(DeviceCode device, std::string_view bytes);

/// The console waits for a key. A port does not wait, and gives 0 if it has nothing; one that
/// cannot be read raises ERR_LPT or ERR_COM.
uint8_t ReadFromDevice(DeviceCode device);

/// Waits for the port's next byte, keeping the screen alive; nothing once Break has ended the wait.
/// A lost line, or a port that cannot be read, raises ERR_LPT or ERR_COM.
std::optional<uint8_t> AwaitPortByte(DeviceCode port);

/// Puts one byte back, in front of what the port has received.
void UngetPortByte(DeviceCode port, uint8_t byte);

}  // namespace zem

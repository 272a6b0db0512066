#pragma once

// Serial and parallel ports. COM1 to COM4 and LPT1 to LPT4 are the host devices or files that
// WIN.INI names under [ports], as in "COM1:=/dev/ttyUSB0"; without such a line, /dev/ttyS0 to 3 and
// /dev/lp0 to 3. A negative result is an error, one of the IE_ constants unless stated otherwise.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

#pragma pack(push, 1)
/// DCB
struct CommSettings {
  // Bits of `flags`.
  static constexpr uint16_t kBinary = 0x0001;
  static constexpr uint16_t kCheckParity = 0x0004;
  static constexpr uint16_t kCtsFlow = 0x0008;
  static constexpr uint16_t kOutputXonXoff = 0x0100;
  static constexpr uint16_t kInputXonXoff = 0x0200;
  static constexpr uint16_t kDropNulls = 0x0800;

  uint8_t id;
  uint16_t baudRate;
  uint8_t byteSize;
  uint8_t parity;
  uint8_t stopBits;
  uint16_t carrierTimeout;
  uint16_t ctsTimeout;
  uint16_t dsrTimeout;
  uint16_t flags;
  char xonCharacter;
  char xoffCharacter;
  uint16_t xonLimit;
  uint16_t xoffLimit;
  char parityErrorCharacter;
  char endCharacter;
  char eventCharacter;
  uint16_t transmitDelay;
};
static_assert(sizeof(CommSettings) == 25);

/// COMSTAT
struct CommStatus {
  uint8_t holds;
  uint16_t bytesReceived;
  uint16_t bytesToSend;
};
static_assert(sizeof(CommStatus) == 5);
#pragma pack(pop)

/// Returns the port's id: 0 for COM1, 0x80 for LPT1, and so on. The name may end in a colon. A file
/// that stands for a port is appended to, and created if need be.
int OpenComm(std::string_view name, uint16_t inputQueueBytes, uint16_t outputQueueBytes);
int CloseComm(int id);

/// Takes the bytes that are waiting, and does not wait for more.
int ReadComm(int id, std::span<uint8_t> buffer);

/// Returns the number of bytes written; if that is not all of them, 0 or the negated number. Waits
/// for a busy device, but gives up on one that takes nothing for some seconds.
int WriteComm(int id, std::span<const uint8_t> bytes);

int TransmitCommChar(int id, char character);
int UngetCommChar(int id, char character);

/// Queue 0 is the output, 1 the input.
int FlushComm(int id, int queue);

/// From a text such as "COM1:9600,n,8,1".
int BuildCommDCB(std::string_view definition, CommSettings& settings);
int GetCommState(int id, CommSettings& settings);
int SetCommState(const CommSettings& settings);

/// Returns the CE_ bits of the errors since the last call. The status may be null.
int GetCommError(int id, CommStatus* status);

/// Returns the address of the port's event word, which every call on the port brings up to date.
FarAddress SetCommEventMask(int id, uint16_t mask);

/// Returns the event word, and clears the given bits in it.
uint16_t GetCommEventMask(int id, uint16_t clear);

int SetCommBreak(int id);
int ClearCommBreak(int id);
int EscapeCommFunction(int id, int function);

namespace dos {

/// False for a port that is a file, and so is only written, and for one that is not open.
bool CanReadComm(int id);

enum class CommWait { Received, TimedOut, LineLost };

/// Sleeps until the port has received something, for that long at most. A line is lost when the
/// device has gone, or a terminal's other end; a port that is not open counts as lost too.
CommWait AwaitCommInput(int id, int milliseconds);

}  // namespace dos

}  // namespace zem

/*
 * Maps the ids of serial and parallel ports to host descriptors, with a queue of received bytes,
 * an error word and an event word for each open port. No thread reads in the background: input and
 * modem lines are looked at when a call finds its port through FindPort, which fills the queue
 * before the call does its own work. Output goes straight to the host and has no queue here.
 * OpenComm picks the device and its settings from WIN.INI, and CloseComm frees the slot again.
 */
#include "platform/dos/comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <deque>

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/base/system_selectors.h"
#include "platform/dos/comm_line.h"
#include "platform/dos/files.h"
#include "platform/dos/host_files.h"
#include "platform/dos/ini_file.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

// This limits each wait for the device, not the whole write: the time starts afresh whenever some
// bytes have gone out.
constexpr int kWriteTimeoutMilliseconds = 5000;
constexpr int kPortCount = 2 * dos::kPortsOfEachKind;

// Does not own its descriptor: CloseComm must close it before the slot is reset.
struct Port {
  int descriptor = -1;
  bool isReadable = false;  ///< a file that stands for a port is only written
  FarAddress eventWord = 0;
  // The limit up to which `received` is filled from the host. A printer may be opened with 0, and
  // then nothing is read.
  size_t inputQueueBytes = 0;
  CommSettings settings{};
  std::deque<uint8_t> received;
  // Set while a character put back by UngetCommChar is at the front of the queue.
  bool hasUngotCharacter = false;
  uint16_t errors = 0;
  uint16_t eventMask = 0;
  int modemLines = 0;
  bool isLineLost = false;

  void Notify(uint16_t events) const {
    // Events gather in the word until GetCommEventMask clears them. Those outside the mask are
    // dropped here and do not turn up when the mask is widened later.
    WriteFar<uint16_t>(eventWord, ReadFar<uint16_t>(eventWord) | (events & eventMask));
  }

  /// The device has gone, or the other end of a terminal. Only a serial line notices.
  void LoseLine() {
    // The exchange lets the error be recorded once only, however often the loss is noticed again.
    if ((settings.id & LPTx) != 0 || std::exchange(isLineLost, true)) return;
    errors |= CE_RLSDTO;
  }

  void ReceiveBytes() {
    uint8_t bytes[1024];
    // An ungot character may take the queue past its limit. The comparison then stops the loop
    // before the subtraction below could wrap around.
    while (isReadable && received.size() < inputQueueBytes) {
      const size_t room = std::min(sizeof bytes, inputQueueBytes - received.size());
      const ssize_t count = read(descriptor, bytes, room);
      // EAGAIN only means that nothing is waiting. A count of 0 is not taken for a loss either;
      // AwaitCommInput tells that from what poll reports.
      if (count < 0 && errno != EAGAIN && errno != EINTR) LoseLine();
      if (count <= 0) return;
      for (uint8_t byte : std::span(bytes, count)) {
        // A dropped null takes no room in the queue and raises no event.
        if (byte == 0 && (settings.flags & CommSettings::kDropNulls)) continue;
        received.push_back(byte);
        Notify(EV_RXCHAR | (static_cast<char>(byte) == settings.eventCharacter ? EV_RXFLAG : 0));
      }
      // A short read means that the host has no more for now. An empty queue after a full read
      // means that it held nothing but dropped nulls; leaving then keeps an endless run of them
      // from holding up the caller.
      if (static_cast<size_t>(count) < room || received.empty()) return;
    }
  }

  void WatchModemLines() {
    int lines = 0;
    // Files and devices without modem lines fail here, and so raise no such events.
    if (ioctl(descriptor, TIOCMGET, &lines) != 0) return;
    // The exclusive or leaves the lines that differ from the last look, whether they went up or
    // down.
    const int changed = lines ^ std::exchange(modemLines, lines);
    Notify((changed & TIOCM_CTS ? EV_CTS : 0) | (changed & TIOCM_DSR ? EV_DSR : 0) |
           (changed & TIOCM_CAR ? EV_RLSD : 0) | (changed & TIOCM_RNG ? EV_RING : 0));
  }
};

std::array<std::optional<Port>, kPortCount> gPorts;

bool IsPrinter(int id) {
  return (id & LPTx) != 0;
}

std::optional<int> SlotOf(int id) {
  // Serial ports come first, then printers: 0x81, which is LPT2, has number 1 and slot 5. A
  // negative id stays negative without the printer bit and is refused.
  const int number = id & ~LPTx;
  if (number < 0 || number >= dos::kPortsOfEachKind) return std::nullopt;
  return IsPrinter(id) ? dos::kPortsOfEachKind + number : number;
}

/// The open port, after it has taken in what has arrived.
Port* FindPort(int id) {
  const auto slot = SlotOf(id);
  if (!slot || !gPorts[*slot]) return nullptr;
  Port& port = *gPorts[*slot];
  port.ReceiveBytes();
  // The lines cost a call to the host, so they are read only while some event is wanted. A const
  // caller may still find the queue and the event word changed.
  if (port.eventMask != 0) port.WatchModemLines();
  return &port;
}

int NotOpen(int id) {
  return SlotOf(id) ? IE_NOPEN : IE_BADID;
}

struct PortEntry {
  std::string device;
  bool isNamed = false;  // by WIN.INI
  std::optional<CommSettings> settings;
  bool hasBadSettings = false;
};

/// A line under [ports] gives the device, its settings as in "9600,n,8,1", or both, as in
/// "/dev/ttyUSB0,9600,n,8,1". Without a device it is the default one.
PortEntry ReadPortEntry(int id) {
  const int number = id & ~LPTx;
  const std::string name = (IsPrinter(id) ? "LPT" : "COM") + std::to_string(number + 1);
  const IniFile profile(ReadWholeFile(JoinPath(WindowsDirectory(), "WIN.INI")).ValueOr(""));
  // The key with a colon wins over the one without.
  const std::string value =
      profile.Value("ports", name + ':').value_or(profile.Value("ports", name).value_or(""));

  PortEntry entry{(IsPrinter(id) ? "/dev/lp" : "/dev/ttyS") + std::to_string(number)};
  // The whole value is tried as settings first. Only if that fails is the text before the first
  // comma taken as a device: "9600,n,8,1" keeps the default device, while
  // "/dev/ttyUSB0,9600,n,8,1" replaces it.
  if (CommSettings settings; BuildCommDCB(name + ':' + value, settings) == 0) {
    entry.settings = settings;
    return entry;
  }
  const size_t comma = value.find(',');
  if (!value.empty()) entry = {value.substr(0, comma), true};
  if (comma != std::string::npos) {
    CommSettings settings;
    entry.hasBadSettings = BuildCommDCB(name + ':' + value.substr(comma + 1), settings) != 0;
    if (!entry.hasBadSettings) entry.settings = settings;
  }
  return entry;
}

int OpenDevice(const PortEntry& entry) {
  const auto hostPath = HostPathOf(entry.device);
  if (!hostPath || dos::FailsForTest()) return -1;
  struct stat status;
  const bool exists = stat(hostPath->c_str(), &status) == 0;
  // A missing path under /dev/ must not be created as a file, and neither must a default device.
  const bool mayBeFile = entry.isNamed && !hostPath->starts_with("/dev/");
  // Without O_NONBLOCK, opening could wait for a carrier, and ReceiveBytes would block on an idle
  // line. O_NOCTTY keeps the line from becoming the controlling terminal of the process.
  const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (exists ? S_ISREG(status.st_mode) : mayBeFile) {
    return open(hostPath->c_str(), flags | O_WRONLY | O_CREAT | O_APPEND, 0666);
  }
  const int descriptor = open(hostPath->c_str(), flags | O_RDWR);
  // The host has files for serial ports that are not fitted; only using one shows that.
  if (termios line; descriptor >= 0 && tcgetattr(descriptor, &line) != 0 && errno == EIO) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

int Control(int id, unsigned long request, int lines = 0) {
  const Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  return ioctl(port->descriptor, request, &lines) == 0 ? 0 : IE_HARDWARE;
}

}  // namespace

int OpenComm(std::string_view name, uint16_t inputQueueBytes, uint16_t) {
  const auto id = dos::PortIdOf(name);
  if (!id) return IE_BADID;
  // PortIdOf gives only ids that have a slot, so this needs no check.
  const int slot = *SlotOf(*id);
  if (gPorts[slot]) return IE_OPEN;
  if (inputQueueBytes == 0 && !IsPrinter(*id)) return IE_MEMORY;
  const PortEntry entry = ReadPortEntry(*id);
  if (entry.hasBadSettings) return IE_DEFAULT;
  const int descriptor = OpenDevice(entry);
  if (descriptor < 0) return IE_HARDWARE;

  // Without settings of its own, a line keeps the speed that the user has given it on the host.
  CommSettings settings = entry.settings.value_or(dos::DefaultCommSettings(*id));
  // Must be read before the settings are applied, which changes the speed. It is 0 for a file, and
  // the default speed then stays.
  const uint16_t hostBaudRate = dos::BaudRateOf(descriptor);
  if (!entry.settings && hostBaudRate != 0) settings.baudRate = hostBaudRate;
  // Settings that WIN.INI asks for must hold; the host's own need only be kept as well as it can.
  if (const int result = dos::ApplyCommSettings(descriptor, settings);
      result < 0 && entry.settings) {
    // No Port holds the descriptor yet, so it has to be closed here.
    close(descriptor);
    return result;
  }

  CreateFixedBlockOnce(kCommEventSelector, kPortCount * sizeof(uint16_t));
  // The ports share one block, a word for each slot: slot 5 has offset 10. The block outlives the
  // port, so the word is cleared of what an earlier opening left.
  const FarAddress eventWord = MakeFar(kCommEventSelector, slot * sizeof(uint16_t));
  WriteFar<uint16_t>(eventWord, 0);
  // OpenDevice opens files for writing only, and this is how they are told from devices.
  const bool isReadable = (fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDWR;
  gPorts[slot] = Port{descriptor, isReadable, eventWord, inputQueueBytes, settings};
  return *id;
}

int CloseComm(int id) {
  const auto slot = SlotOf(id);
  if (!slot || !gPorts[*slot]) return NotOpen(id);
  // The slot becomes free even if the host reports an error on closing.
  const int result = close(gPorts[*slot]->descriptor);
  gPorts[*slot].reset();
  return result == 0 ? 0 : IE_HARDWARE;
}

int ReadComm(int id, std::span<uint8_t> buffer) {
  Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  // The cap makes the count fit a signed 16-bit result. What is left stays queued for the next
  // call.
  const size_t count = std::min({buffer.size(), port->received.size(), size_t{INT16_MAX}});
  std::copy_n(port->received.begin(), count, buffer.begin());
  port->received.erase(port->received.begin(), port->received.begin() + count);
  // The ungot character is at the front, so reading even one byte has taken it.
  if (count != 0) port->hasUngotCharacter = false;
  return static_cast<int>(count);
}

int WriteComm(int id, std::span<const uint8_t> bytes) {
  Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  dos::IgnoreWriteSignals();
  size_t written = 0;
  while (written < bytes.size() && !dos::FailsForTest()) {
    const ssize_t count = write(port->descriptor, &bytes[written], bytes.size() - written);
    if (count > 0) {
      written += count;
      continue;
    }
    pollfd output{port->descriptor, POLLOUT};
    // Only a full device is worth waiting for. Another error, or a wait without success, ends the
    // loop with what has been written so far.
    if (count == 0 || errno != EAGAIN || poll(&output, 1, kWriteTimeoutMilliseconds) <= 0) break;
  }
  if (written == bytes.size()) {
    port->Notify(EV_TXEMPTY);
    return static_cast<int>(written);
  }
  port->errors |= IsPrinter(id) ? CE_IOE : CE_TXFULL;
  return -static_cast<int>(written);
}

int TransmitCommChar(int id, char character) {
  return WriteComm(id, AsBytes({&character, 1})) == 1 ? 0 : -1;
}

int UngetCommChar(int id, char character) {
  Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  // One character at a time can be put back, until a read or a flush of the input takes it away.
  if (std::exchange(port->hasUngotCharacter, true)) return -1;
  port->received.push_front(character);
  return 0;
}

int FlushComm(int id, int queue) {
  Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  if (queue != 0 && queue != 1) return -1;
  tcflush(port->descriptor, queue == 0 ? TCOFLUSH : TCIFLUSH);
  // Input lies in two places, the host's queue and this one, and both must be emptied.
  if (queue == 1) {
    port->received.clear();
    port->hasUngotCharacter = false;
  }
  return 0;
}

int GetCommState(int id, CommSettings& settings) {
  const Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  settings = port->settings;
  return 0;
}

int SetCommState(const CommSettings& settings) {
  Port* port = FindPort(settings.id);
  if (port == nullptr) return NotOpen(settings.id);
  const int result = dos::ApplyCommSettings(port->descriptor, settings);
  // Kept only when the line has taken them, so GetCommState goes on reporting the former settings
  // after a failure.
  if (result == 0) port->settings = settings;
  return result;
}

bool dos::CanReadComm(int id) {
  const Port* port = FindPort(id);
  return port != nullptr && port->isReadable;
}

dos::CommWait dos::AwaitCommInput(int id, int milliseconds) {
  Port* port = FindPort(id);
  if (port == nullptr) return CommWait::LineLost;
  // Comes before the check for a lost line, so that bytes received before the loss are still
  // delivered.
  if (!port->received.empty()) return CommWait::Received;
  if (port->isLineLost) return CommWait::LineLost;
  pollfd input{port->descriptor, POLLIN};
  if (!port->isReadable) {
    // A file has no input to wait for, so this just sleeps for the whole time.
    poll(nullptr, 0, milliseconds);
  } else if (poll(&input, 1, milliseconds) > 0) {
    port->ReceiveBytes();
    // A hangup counts only when nothing could be read, since a device may hang up with its last
    // bytes still waiting.
    if (port->received.empty() && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      port->LoseLine();
    }
  }
  if (!port->received.empty()) return CommWait::Received;
  return port->isLineLost ? CommWait::LineLost : CommWait::TimedOut;
}

int GetCommError(int id, CommStatus* status) {
  Port* port = FindPort(id);
  if (port == nullptr) return CE_MODE;
  int unsent = 0;
  // Stays 0 if the host cannot tell, as for a file.
  ioctl(port->descriptor, TIOCOUTQ, &unsent);
  if (status != nullptr) {
    *status = {.bytesReceived = static_cast<uint16_t>(port->received.size()),
               .bytesToSend = static_cast<uint16_t>(unsent)};
  }
  return std::exchange(port->errors, 0);
}

FarAddress SetCommEventMask(int id, uint16_t mask) {
  Port* port = FindPort(id);
  if (port == nullptr) return 0;
  // Takes the present state as the starting point before the new mask holds, so that older changes
  // are not reported under it.
  port->WatchModemLines();
  port->eventMask = mask;
  return port->eventWord;
}

uint16_t GetCommEventMask(int id, uint16_t clear) {
  const Port* port = FindPort(id);
  if (port == nullptr) return 0;
  const auto events = ReadFar<uint16_t>(port->eventWord);
  WriteFar<uint16_t>(port->eventWord, events & ~clear);
  return events;
}

int SetCommBreak(int id) {
  return Control(id, TIOCSBRK);
}

int ClearCommBreak(int id) {
  return Control(id, TIOCCBRK);
}

int EscapeCommFunction(int id, int function) {
  const Port* port = FindPort(id);
  if (port == nullptr) return NotOpen(id);
  switch (function) {
    case SETXOFF:
      return tcflow(port->descriptor, TCOOFF);
    case SETXON:
      return tcflow(port->descriptor, TCOON);
    case SETRTS:
      return Control(id, TIOCMBIS, TIOCM_RTS);
    case CLRRTS:
      return Control(id, TIOCMBIC, TIOCM_RTS);
    case SETDTR:
      return Control(id, TIOCMBIS, TIOCM_DTR);
    case CLRDTR:
      return Control(id, TIOCMBIC, TIOCM_DTR);
    case RESETDEV:
      // Discards the output that the host has not sent yet; the input stays.
      return FlushComm(id, 0);
    default:
      return -1;
  }
}

}  // namespace zem

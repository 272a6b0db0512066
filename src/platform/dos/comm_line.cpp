/*
 * Translates between the DCB settings of a port and the host's termios, and reads port names and
 * MODE-like texts. ApplyCommSettings checks the values, builds the new line state in a fixed order
 * and then reads back what the host has kept. BuildCommDCB turns a text into settings but touches
 * no device. Both find the speed in the same table, so a speed missing there can be neither
 * applied nor written in a text.
 */
#include "platform/dos/comm_line.h"

#include <termios.h>

#include <array>
#include <string>

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"

namespace zem {
namespace {

struct LineSpeed {
  uint16_t baud;
  speed_t host;
};

// No two speeds begin with the same two digits, and BuildCommDCB relies on that. It takes the
// first match, so an added speed that shares them would be hidden or hide another.
constexpr LineSpeed kSpeeds[] = {{110, B110},     {150, B150},     {300, B300},    {600, B600},
                                 {1200, B1200},   {2400, B2400},   {4800, B4800},  {9600, B9600},
                                 {19200, B19200}, {38400, B38400}, {57600, B57600}};

template <typename Predicate>
const LineSpeed* FindSpeed(Predicate matches) {
  const auto* speed = std::find_if(std::begin(kSpeeds), std::end(kSpeeds), matches);
  return speed == std::end(kSpeeds) ? nullptr : speed;
}

void SetFraming(termios& line, const CommSettings& settings) {
  // Indexed by the byte size less 5 and by the parity code: none, odd, even, mark, space. The
  // caller must have checked both ranges.
  constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  constexpr tcflag_t kParities[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD,
                                    PARENB | CMSPAR};
  // Clears CRTSCTS as well, so SetFlowControl, which may set it, has to run after this.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  line.c_cflag |= CLOCAL | CREAD | kSizes[settings.byteSize - 5] | kParities[settings.parity];
  // The host has one flag for more than one stop bit, so one and a half and two come out the same.
  if (settings.stopBits != ONESTOPBIT) line.c_cflag |= CSTOPB;
}

void SetFlowControl(termios& line, const CommSettings& settings) {
  line.c_iflag &= ~(IXON | IXOFF | INPCK);
  if (settings.flags & CommSettings::kCtsFlow) line.c_cflag |= CRTSCTS;
  if (settings.flags & CommSettings::kCheckParity) line.c_iflag |= INPCK;
  if (settings.flags & CommSettings::kOutputXonXoff) line.c_iflag |= IXON;
  if (settings.flags & CommSettings::kInputXonXoff) line.c_iflag |= IXOFF;
  line.c_cc[VSTART] = settings.xonCharacter;
  line.c_cc[VSTOP] = settings.xoffCharacter;
}

/// 0 if the line has taken the settings, else the IE_ error of what it has not.
int RefusedPart(int descriptor, const termios& wanted) {
  termios taken{};
  if (tcgetattr(descriptor, &taken) != 0) return IE_HARDWARE;
  const speed_t speed = cfgetospeed(&wanted);
  // The most specific errors are looked for first; what is left of the framing shares IE_DEFAULT.
  if (cfgetospeed(&taken) != speed || cfgetispeed(&taken) != speed) return IE_BAUDRATE;
  if ((taken.c_cflag & CSIZE) != (wanted.c_cflag & CSIZE)) return IE_BYTESIZE;
  constexpr tcflag_t kFraming = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
  return (taken.c_cflag & kFraming) == (wanted.c_cflag & kFraming) ? 0 : IE_DEFAULT;
}

/// The fields between the commas, in upper case and without blanks.
std::array<std::string, 4> SplitFields(std::string_view text) {
  std::array<std::string, 4> fields;
  size_t index = 0;
  for (char c : text) {
    // A fourth comma ends the text before the index could leave the array: in "9600,n,8,1,p" the
    // last field is ignored.
    if (c == ',' && ++index == fields.size()) break;
    if (c != ',' && c != ' ') fields[index] += AsciiUpper(c);
  }
  return fields;
}

/// The position of the one-character field among the choices.
std::optional<uint8_t> Choice(std::string_view field, std::string_view choices, uint8_t omitted) {
  if (field.empty()) return omitted;
  const size_t index = choices.find(field[0]);
  if (field.size() != 1 || index == std::string_view::npos) return std::nullopt;
  return static_cast<uint8_t>(index);
}

}  // namespace

std::optional<int> dos::PortIdOf(std::string_view name) {
  if (name.ends_with(':')) name.remove_suffix(1);
  // The name must be exactly four characters long by now, so "COM" and "COM10" are both refused.
  if (name.size() != 4 || name[3] < '1' || name[3] >= '1' + kPortsOfEachKind) return std::nullopt;
  if (StartsWithIgnoringCase(name, "COM")) return name[3] - '1';
  if (StartsWithIgnoringCase(name, "LPT")) return LPTx + name[3] - '1';
  return std::nullopt;
}

CommSettings dos::DefaultCommSettings(int id) {
  return {.id = static_cast<uint8_t>(id),
          .baudRate = 9600,
          .byteSize = 8,
          .flags = CommSettings::kBinary,
          .xonCharacter = 0x11,
          .xoffCharacter = 0x13,
          .xonLimit = 10,
          .xoffLimit = 10};
}

int dos::ApplyCommSettings(int descriptor, const CommSettings& settings) {
  const LineSpeed* speed = FindSpeed([&](LineSpeed s) { return s.baud == settings.baudRate; });
  if (speed == nullptr) return IE_BAUDRATE;
  // These checks also guard the table lookups in SetFraming.
  if (settings.byteSize < 5 || settings.byteSize > 8) return IE_BYTESIZE;
  if (settings.parity > SPACEPARITY || settings.stopBits > TWOSTOPBITS) return IE_DEFAULT;
  termios line{};
  // What is not a terminal, such as a file or a printer, has no line to set, and accepts valid
  // settings without effect.
  if (tcgetattr(descriptor, &line) != 0) return 0;
  const termios former = line;
  // Must come first: it sets eight bits without parity and turns XON/XOFF off, which would undo
  // the two steps below.
  cfmakeraw(&line);
  cfsetspeed(&line, speed->host);
  SetFraming(line, settings);
  SetFlowControl(line, settings);
  if (tcsetattr(descriptor, TCSANOW, &line) != 0) return IE_HARDWARE;
  // The host takes what it can of the settings and calls that a success, so look at what it took,
  // and leave the line as it was if that is not all.
  const int result = RefusedPart(descriptor, line);
  if (result != 0) tcsetattr(descriptor, TCSANOW, &former);
  return result;
}

uint16_t dos::BaudRateOf(int descriptor) {
  termios line{};
  // 0 stands for a speed that is unknown, either because this is no terminal or because the table
  // lacks it.
  if (tcgetattr(descriptor, &line) != 0) return 0;
  const LineSpeed* speed = FindSpeed([&](LineSpeed s) { return s.host == cfgetospeed(&line); });
  return speed == nullptr ? 0 : speed->baud;
}

int BuildCommDCB(std::string_view definition, CommSettings& settings) {
  const auto id = dos::PortIdOf(definition.substr(0, 4));
  if (!id) return -1;
  // PortIdOf has accepted four characters, so there are at least that many to remove. The colon
  // after them may be missing.
  definition.remove_prefix(definition.substr(4).starts_with(':') ? 5 : 4);
  const auto fields = SplitFields(definition);
  // As for the MODE command, the first two digits of the speed are enough.
  const LineSpeed* speed = FindSpeed([&](LineSpeed s) {
    return fields[0].size() >= 2 && std::to_string(s.baud).starts_with(fields[0]);
  });
  // The position in the choices is the DCB's own code, so their order matters. "COM1:96,n,8,1"
  // gives 9600 baud, parity 0, position 3 and so 8 bits, and stop bits 0. Left out, parity is
  // even, the size 7 bits and the stop bits one.
  const auto parity = Choice(fields[1], "NOEMS", EVENPARITY);
  const auto extraBits = Choice(fields[2], "5678", 2);
  // One and a half stop bits are written as a number, and are the middle choice.
  const auto stopBits =
      fields[3] == "1.5" ? std::optional<uint8_t>(ONE5STOPBITS) : Choice(fields[3], "1 2", 0);
  if (speed == nullptr || !parity || !extraBits || !stopBits) return -1;

  // Written only once every field has been understood, so a failure leaves the caller's settings
  // as they were.
  settings = dos::DefaultCommSettings(*id);
  settings.baudRate = speed->baud;
  settings.parity = *parity;
  settings.byteSize = 5 + *extraBits;
  settings.stopBits = *stopBits;
  return 0;
}

}  // namespace zem

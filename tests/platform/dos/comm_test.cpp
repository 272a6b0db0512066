/*
 * Tests serial and printer ports by listing them in the [ports] section of WIN.INI and then
 * opening them by name. One test holds the far end of a pseudo-terminal, so whatever the port
 * sends, receives or sets can be checked from the other side. The other points a printer at a
 * plain file and reads that file back.
 */
#include "platform/dos/comm.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>

#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "support/paths.h"

namespace zem {
namespace {

void SetPorts(const std::string& lines) {
  ASSERT_EQ(ReplaceFile(JoinPath(WindowsDirectory(), "WIN.INI"), "[ports]\n" + lines),
            DosError::None);
}

TEST(Comm, TalksToATerminal) {
  const int other = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_EQ(unlockpt(other), 0);
  // The port gets the terminal's second side, which can be opened only after unlockpt; the test
  // keeps the first.
  SetPorts(std::string("COM1:=") + ptsname(other));
  ASSERT_EQ(OpenComm("com1", 100, 100), 0);
  EXPECT_EQ(OpenComm("COM1:", 100, 100), IE_OPEN);

  CommSettings settings;
  EXPECT_LT(BuildCommDCB("COM1:96,x", settings), 0);
  EXPECT_LT(BuildCommDCB("COM1:96,n,8,3", settings), 0);
  ASSERT_EQ(BuildCommDCB("COM1:96,n,8,1.5", settings), 0);
  EXPECT_EQ(settings.stopBits, ONE5STOPBITS);
  ASSERT_EQ(BuildCommDCB("COM1:24,n,8,1", settings), 0);
  EXPECT_EQ(SetCommState(settings), 0);
  termios line;
  tcgetattr(other, &line);
  EXPECT_EQ(cfgetospeed(&line), speed_t{B2400});
  // A terminal has no parity and only bytes of 8 bits: what it refuses leaves the line as it was.
  ASSERT_EQ(BuildCommDCB("COM1:96,e,7,1", settings), 0);
  EXPECT_EQ(SetCommState(settings), IE_BYTESIZE);
  tcgetattr(other, &line);
  EXPECT_EQ(cfgetospeed(&line), speed_t{B2400});
  ASSERT_EQ(GetCommState(0, settings), 0);
  const uint16_t baudRate = settings.baudRate;  // a field of a packed record
  EXPECT_EQ(baudRate, 2400);

  uint8_t bytes[8];
  EXPECT_EQ(ReadComm(0, bytes), 0);
  // A terminal in its usual mode would send "\r\n" here, so the single byte read below shows that
  // output passes unchanged.
  EXPECT_EQ(WriteComm(0, AsBytes("\n")), 1);
  ASSERT_EQ(read(other, bytes, sizeof bytes), 1);
  EXPECT_EQ(bytes[0], '\n');

  SetCommEventMask(0, EV_RXCHAR);
  ASSERT_EQ(write(other, "\r", 1), 1);
  while (GetCommEventMask(0, EV_RXCHAR) == 0) usleep(100);
  // The character put back comes out ahead of the one already waiting, hence two bytes in the
  // order "u\r".
  UngetCommChar(0, 'u');
  ASSERT_EQ(ReadComm(0, bytes), 2);
  EXPECT_EQ(AsText({bytes, 2}), "u\r");
  EXPECT_EQ(CloseComm(0), 0);
  EXPECT_EQ(ReadComm(0, bytes), IE_NOPEN);
}

TEST(Comm, APrinterCanBeAFile) {
  SetPorts("LPT2=printed.txt\nLPT3:=/dev/no-such-printer");
  for (const char* text : {"one", "two"}) {
    ASSERT_EQ(OpenComm("LPT2", 0, 0), 0x81);
    EXPECT_EQ(WriteComm(0x81, AsBytes(text)), 3);
    EXPECT_EQ(CloseComm(0x81), 0);
  }
  // The second opening adds to the file instead of emptying it.
  EXPECT_EQ(test::ReadFile("printed.txt"), "onetwo");
  EXPECT_EQ(OpenComm("LPT3", 0, 0), IE_HARDWARE);
  EXPECT_EQ(OpenComm("LPT5", 0, 0), IE_BADID);
}

}  // namespace
}  // namespace zem

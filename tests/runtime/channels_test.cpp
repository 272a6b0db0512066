/*
 * Opens channels on files, a pseudo terminal and a printer port and checks what arrives at the
 * other end. PrintText writes to the current channel, which is the one opened last, so the order
 * of the calls decides where a text goes. Ports get their targets from the WIN.INI that NamePorts
 * writes, which has to happen before they are opened.
 */
#include "runtime/channels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/paths.h"
#include "runtime/channel_input.h"
#include "runtime/print.h"
#include "support/paths.h"
#include "support/raised_error.h"

namespace zem {
namespace {

using test::ErrorOf;

void NamePorts(const std::string& lines) {
  test::WriteFile(*HostPathOf(JoinPath(WindowsDirectory(), "WIN.INI")), "[ports]\r\n" + lines);
}

TEST(Channels, AFullDiskIsReportedAndTheOtherChannelsAreClosedAllTheSame) {
  OpenChannel('O', 1, "kept.txt", 0);
  PrintText("kept");
  OpenChannel('O', 2, "/dev/full", 0);
  // The text is larger than the buffer, so the error shows while printing. The short one below
  // stays in the buffer and fails when the channel is closed.
  EXPECT_EQ(ErrorOf([] { PrintText(std::string(100000, 'x')); }), -28);
  PrintText("buffered");
  EXPECT_EQ(ErrorOf(CloseAllChannels), -28);
  EXPECT_EQ(FindChannel(2), nullptr);
  EXPECT_EQ(test::ReadFile("kept.txt"), "kept");
}

TEST(Channels, NumberZeroIsOnlyFlushedUntilTheReset) {
  OpenChannel('O', 0, "zero.txt", 0);
  PrintText("text");
  CloseAllChannels();
  EXPECT_NE(FindChannel(0), nullptr);
  EXPECT_EQ(test::ReadFile("zero.txt"), "text");
  ResetChannels();
  EXPECT_EQ(FindChannel(0), nullptr);
}

TEST(Channels, LinesAreReadWholeAcrossTheStreamsBuffers) {
  std::string contents;
  // Line lengths run from 0 to 260 and every third line ends in a bare line feed, so buffer
  // borders fall at many different places, line ends among them.
  for (size_t i = 0; i < 3000; ++i) contents += std::string(i % 261, 'x') + (i % 3 ? "\r\n" : "\n");
  test::WriteFile("lines.txt", contents);
  OpenChannel('I', 1, "lines.txt", 0);
  for (size_t i = 0; i < 3000; ++i) {
    ASSERT_EQ(ReadChannelLine(LookupChannel(1)), std::string(i % 261, 'x')) << i;
  }
  EXPECT_EQ(ReadChannelLineOrEnd(LookupChannel(1)), std::nullopt);
}

TEST(Channels, ASerialPortTalksToATerminal) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  // The slave side cannot be opened until it has been granted and unlocked.
  ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
  NamePorts(std::string("COM1:=") + ptsname(terminal) + "\r\n");

  OpenChannel('?', 1, "com1:9600", 0);
  // With nothing waiting the read gives 0 at once, which is why the loop further down can poll for
  // the answer.
  EXPECT_EQ(ReadChannelByte(LookupChannel(1)), 0);
  PrintText("A");
  char heard = 0;
  EXPECT_EQ(read(terminal, &heard, 1), 1);
  EXPECT_EQ(heard, 'A');

  EXPECT_EQ(write(terminal, "K", 1), 1);
  uint8_t answer = 0;
  while (answer == 0) answer = ReadChannelByte(LookupChannel(1));
  EXPECT_EQ(answer, 'K');
  ResetChannels();
  close(terminal);
}

TEST(Channels, APrinterPortIsSharedAndOpenedAgainWhenNeeded) {
  NamePorts("LPT2:=printed.txt\r\nLPT3:=/missing/lp\r\nCOM2:=/missing/tty\r\n");
  OpenChannel('O', 1, "LPT2:", 0);
  PrintText("one ");
  OpenChannel('O', 2, "lpt2:", 0);
  // Both channels write to one open port. Closing the first must neither close it nor start the
  // file again.
  CloseChannel(1);
  PrintText("two");
  CloseChannel(2);
  EXPECT_EQ(test::ReadFile("printed.txt"), "one two");

  EXPECT_EQ(ErrorOf([] { OpenChannel('O', 3, "LPT3:", 0); }), 57);
  EXPECT_EQ(ErrorOf([] { OpenChannel('O', 4, "COM2:", 0); }), 58);
  // Neither channel is left half open.
  EXPECT_EQ(FindChannel(3), nullptr);
  // Number 3 is free again after its failed opening, and the printer port, closed with its last
  // channel, can be opened anew.
  OpenChannel('O', 3, "instead.txt", 0);
  OpenChannel('O', 4, "lpt2:", 0);
  EXPECT_EQ(gCurrentChannel, &LookupChannel(4));
}

}  // namespace
}  // namespace zem

/*
 * Runs the tokens of PRINT and LPRINT and keeps a channel's column in step with the bytes written
 * to it. A select token sets gCurrentChannel, the item tokens turn their operands into text for
 * it, and a newline or end token finishes the statement. The text goes through WriteChannelBytes,
 * which counts the column and then writes to the file or the device. TAB, the comma and POS depend
 * on that count. LPRINT also notes its device in gTempDevice, and either ending token closes that
 * port again.
 */
#include "runtime/print.h"

#include <utility>

#include "numbers/number_format.h"
#include "runtime/channels.h"
#include "runtime/console_input.h"
#include "runtime/handler_groups.h"
#include "strings/integer_text.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

constexpr int kZoneWidth = 16;
constexpr std::string_view kLineEnd = "\r\n";

/// The port to close when the line is finished.
constinit DeviceCode gTempDevice = DeviceCode::None;

// A line feed leaves the column alone, since the carriage return has already cleared it: from
// column 5, "AB\rC" gives 6, 7, 0 and then 1.
uint8_t ColumnAfter(uint8_t column, std::string_view text) {
  for (char character : text) {
    if (character == '\r') {
      column = 0;
    } else if (character == '\b') {
      --column;
    } else if (character != '\n') {
      ++column;
    }
  }
  return column;
}

void WriteChannelBytes(Channel& channel, std::string_view bytes) {
  // WriteToDevice takes a count of 0 from a port for a failure, so an empty text, as from SPC(0),
  // must not get that far.
  if (bytes.empty()) return;
  channel.column = ColumnAfter(channel.column, bytes);
  if (channel.file) {
    RaiseErrnoError(channel.file->Write(bytes));
  } else {
    WriteToDevice(channel.device, bytes);
  }
}

Channel& EchoChannel() {
  return gCurrentChannel->IsConsole() ? *gCurrentChannel : gConsoleChannel;
}

void PrintBlanks(int count) {
  PrintText(std::string(count, ' '));
}

// The device is forgotten before its port is closed, so a second call closes None, which does
// nothing.
void ReleaseTempDevice() {
  CloseDevicePort(std::exchange(gTempDevice, DeviceCode::None));
}

// PRINT #n
void SelectChannel(Cursors& cursors) {
  gCurrentChannel = &LookupChannel(PopChannelNumber(cursors));
}

// PRINT and INPUT without a channel
void SelectConsole(Cursors&) {
  gCurrentChannel = &gConsoleChannel;
  ResetConsoleInput();
}

// LPRINT
void SelectPrinter(Cursors&) {
  gCurrentChannel = &gPrinterChannel;
  gTempDevice = gPrinterChannel.device;
}

void PrintString(Cursors& cursors) {
  PrintText(PopStringView(cursors));
}

void PrintLiteral(Cursors& cursors) {
  PrintText(cursors.NextText());
}

void PrintNumber(Cursors& cursors) {
  PrintText(FormatDouble(cursors.PopDouble()));
}

// PRINT STR$(x, width, decimals)
void PrintFixed(Cursors& cursors) {
  // Width and decimals lie above the number on the stack, so they have to come off first.
  const auto [width, decimals] = cursors.PopArguments<2, int16_t>();
  PrintText(FormatDoubleFixed(cursors.PopDouble(), width, decimals));
}

template <IntegerText kPop(Cursors&)>
void PrintIntegerText(Cursors& cursors) {
  // The popped text is a temporary that lives until PrintText returns, which keeps its view valid.
  PrintText(kPop(cursors).View());
}

void PrintBlank(Cursors&) {
  PrintChar(' ');
}

void PrintComma(Cursors&) {
  // Gives 1 to 16 blanks: column 5 gets 11, and column 16, already at the start of a zone, gets a
  // whole zone of 16.
  PrintBlanks(kZoneWidth - gCurrentChannel->column % kZoneWidth);
}

/// TAB and SPC are compiled like functions, with a conversion of a result that they do not have.
/// Inside a FUNCTION it would hit an operand of the caller.
uint8_t PopSpacingArgument(Cursors& cursors) {
  // The word is only looked at until it proves to be the conversion; any other token stays in
  // place to be run next.
  if (TokenOfWord(Load<uint16_t>(cursors.programCounter)) == TK_CVT_DOUBLE) cursors.SkipWords(1);
  // Only the low byte counts, so 300 acts as 44.
  return static_cast<uint8_t>(cursors.PopLong());
}

// TAB(column)
void PrintTab(Cursors& cursors) {
  const uint8_t column = PopSpacingArgument(cursors);
  // TAB never moves back on the same line. TAB(10) at column 25 ends the line, which sets the
  // column to 0, and then writes 10 blanks; this also keeps the count below from being negative.
  if (column < gCurrentChannel->column) PrintCrLf();
  PrintBlanks(column - gCurrentChannel->column);
}

// SPC(count)
void PrintSpaces(Cursors& cursors) {
  PrintBlanks(PopSpacingArgument(cursors));
}

void EndLine(Cursors&) {
  FinishPrintLine();
}

// For a statement that ends without a new line: the column stays where it is, but the printer's
// port is still let go.
void EndStatement(Cursors&) {
  ReleaseTempDevice();
}

// POS(x) and LPOS(x). A numbered channel on the same device counts while it is the current one.
template <Channel& kChannel>
void FnColumn(Cursors& cursors) {
  const Channel& channel = gCurrentChannel->device == kChannel.device ? *gCurrentChannel : kChannel;
  // The result replaces the argument in place, so the stack keeps its depth.
  cursors.Top().SetLong(channel.column);
}

}  // namespace

void PrintText(std::string_view text) {
  WriteChannelBytes(*gCurrentChannel, text);
}

void PrintChar(char character) {
  PrintText({&character, 1});
}

void PrintCrLf() {
  PrintText(kLineEnd);
}

void PrintEcho(std::string_view text) {
  WriteChannelBytes(EchoChannel(), text);
}

void CountEcho(std::string_view shownText) {
  Channel& channel = EchoChannel();
  channel.column = ColumnAfter(channel.column, shownText);
}

void FinishPrintLine() {
  // The line end must go out before the port is closed, or writing it would open the port again
  // with nothing left to close it.
  PrintCrLf();
  ReleaseTempDevice();
}

void PrintTraceLine(std::optional<int> channel, std::string_view line) {
  Channel* target = channel ? FindChannel(static_cast<uint16_t>(*channel)) : &gConsoleChannel;
  // A number without a channel drops the line; only a missing number means the console.
  if (target == nullptr) return;
  WriteChannelBytes(*target, line);
  WriteChannelBytes(*target, kLineEnd);
}

void ResetPrinting() {
  // An LPRINT that was cut short may not have reached its ending token, so its port can still be
  // held here.
  ReleaseTempDevice();
  ResetNumberFormat();
}

void runtime::InstallPrintHandlers(HandlerTable& table) {
  table.Add({
      {TK_SELECT_CHANNEL, SelectChannel},
      {TK_SELECT_CHANNEL_0, SelectConsole},
      {TK_LPRINT_SELECT, SelectPrinter},
      {TK_PRINT_STR, PrintString},
      {TK_PRINT_LIT_STR, PrintLiteral},
      {TK_PRINT_NUMBER, PrintNumber},
      {TK_PRINT_FORMAT, PrintFixed},
      {TK_PRINT_CHR_STR, PrintIntegerText<IntegerText::PopBytes<1>>},
      {TK_PRINT_MKI_STR, PrintIntegerText<IntegerText::PopBytes<2>>},
      {TK_PRINT_MKL_STR, PrintIntegerText<IntegerText::PopBytes<4>>},
      {TK_PRINT_BIN_STR, PrintIntegerText<IntegerText::PopDigits<2>>},
      {TK_PRINT_OCT_STR, PrintIntegerText<IntegerText::PopDigits<8>>},
      {TK_PRINT_LONG, PrintIntegerText<IntegerText::PopDigits<10>>},
      {TK_PRINT_HEX_STR, PrintIntegerText<IntegerText::PopDigits<16>>},
      {TK_PRINT_BIN_STR_WIDTH, PrintIntegerText<IntegerText::PopField<2>>},
      {TK_PRINT_OCT_STR_WIDTH, PrintIntegerText<IntegerText::PopField<8>>},
      {TK_PRINT_DEC_STR_WIDTH, PrintIntegerText<IntegerText::PopField<10>>},
      {TK_PRINT_HEX_STR_WIDTH, PrintIntegerText<IntegerText::PopField<16>>},
      {TK_PRINT_BLANK, PrintBlank},
      {TK_PRINT_COMMA, PrintComma},
      {TK_PRINT_TAB, PrintTab},
      {TK_PRINT_SPC, PrintSpaces},
      {TK_PRINT_NEWLINE, EndLine},
      {TK_PRINT_END, EndStatement},
      {TK_POS, FnColumn<gConsoleChannel>},
      {TK_LPOS, FnColumn<gPrinterChannel>},
  });
}

}  // namespace zem

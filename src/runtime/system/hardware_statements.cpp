// The ports and the text screen.

#include "platform/cpu/ports.h"
#include "platform/kernel/bios.h"
#include "runtime/system/system_statements.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

// OUT PORT port, value
template <typename Value>
void Output(Cursors& cursors) {
  // Value matters here for its size only; the sign of the type has no effect on what is written.
  const auto [port, value] = cursors.PopArguments<2, uint32_t>();
  WritePort(LowWord(port), value, sizeof(Value));
}

// INP(PORT port)
template <typename Value>
void Input(Cursors& cursors) {
  // The cast decides how the result is extended: a word of 0xFFFF gives -1, but a byte of 0xFF
  // gives 255.
  cursors.PushLong(static_cast<Value>(ReadPort(LowWord(cursors.PopLong()), sizeof(Value))));
}

// TTEXT column, attribute * 256 + row, text$
void WriteToTextScreen(Cursors& cursors) {
  constexpr uint8_t kNormalAttribute = 7;
  const std::string_view text = PopStringView(cursors);
  const auto [column, rowAndAttribute] = cursors.PopArguments<2, uint16_t>();
  const int row = rowAndAttribute & 0xFF;
  // 0x1F05 means row 5 with attribute 0x1F; a plain 5 means row 5 with the normal attribute.
  const int attribute = rowAndAttribute > 0xFF ? rowAndAttribute >> 8 : kNormalAttribute;
  if (row < 1 || row > kTextScreenRows || column < 1 || column > kTextScreenColumns) return;
  // Rows and columns count from 1 and a cell takes two bytes, so row 1, column 3 starts at offset
  // 4.
  FarAddress cell = MakeFar(TextScreen()) + 2 * ((row - 1) * kTextScreenColumns + column - 1);
  // Text is cut at the end of the row and does not wrap; from the last column just one character
  // fits.
  for (char character : text.substr(0, kTextScreenColumns + 1 - column)) {
    WriteFar<char>(cell++, character);
    WriteFar<uint8_t>(cell++, static_cast<uint8_t>(attribute));
  }
}

}  // namespace

void runtime::InstallHardwareStatements(HandlerTable& table) {
  table.Add({
      {TK_OUT_BYTE, Output<uint8_t>},
      {TK_OUT_WORD, Output<int16_t>},
      {TK_OUT_LONG, Output<int32_t>},
      {TK_INP_BYTE, Input<uint8_t>},
      {TK_INP_WORD, Input<int16_t>},
      {TK_INP_LONG, Input<int32_t>},
      {TK_TTEXT, WriteToTextScreen},
  });
}

}  // namespace zem

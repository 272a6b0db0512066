// INPUT, LINE INPUT, FORM INPUT and INPUT$, from the console or the current channel.

#include "runtime/input_statements.h"

#include "core/line_start.h"
#include "numbers/engine.h"
#include "numbers/number_parser.h"
#include "runtime/channel_input.h"
#include "runtime/console.h"
#include "runtime/console_input.h"
#include "runtime/handler_groups.h"
#include "strings/string_stack.h"

namespace zem::runtime {
namespace {

std::string NextItem() {
  return ReadChannelItem(*gCurrentChannel);
}

void InputString(Cursors& cursors) {
  AssignText(cursors.PopAddress(), NextItem());
}

void InputDouble(Cursors& cursors) {
  cursors.PushDouble(ReadInputNumber());
}

void InputInteger(Cursors& cursors) {
  // $80000000 is a good long, but too large a double to convert.
  const double number = ReadInputNumber();
  cursors.PushLong(number == INT32_MIN ? INT32_MIN : FloatToLong(number));
}

void AskWithPrompt(Cursors&) {
  ShowInputPrompt();
}

// LINE INPUT a$
void InputLine(Cursors& cursors) {
  AssignText(cursors.PopAddress(), ReadChannelLine(*gCurrentChannel));
}

// FORM INPUT n, a$ and FORM INPUT n AS a$, which offers the old text for editing
template <bool kOffersText>
void FormInput(Cursors& cursors) {
  const FarAddress variable = cursors.PopAddress();
  const auto maxLength = static_cast<uint8_t>(cursors.PopLong());
  const std::string offered(kOffersText ? TextOf(variable).substr(0, maxLength) : "");
  gCurrentChannel = &gConsoleChannel;
  DropConsoleItems();
  AssignText(variable, NextConsoleItem(maxLength, offered));
}

// INPUT$(n)
void FnInputCharacters(Cursors& cursors) {
  const auto count = static_cast<uint8_t>(cursors.PopLong());
  std::string text;
  while (text.size() < count && !IsBreakRequested()) {
    text += static_cast<char>(ReadChannelByte(*gCurrentChannel));
  }
  PushString(cursors, std::string_view(text).substr(0, text.find('\0')));
}

}  // namespace

double ReadInputNumber() {
  while (!IsBreakRequested()) {
    const std::string item = NextItem();
    // A Break that has ended the wait of a port leaves an item that is not one.
    if (IsBreakRequested()) break;
    if (const ParsedNumber number = ParseIntegerString(item)) return number.value;
    if (!gCurrentChannel->IsConsole()) RaiseError(ERR_DATA_NOT_NUMERIC);
    gConsole->Beep();
    DropConsoleItems();
  }
  return 0;
}

void InstallInputStatements(HandlerTable& table) {
  table.Add({
      {TK_INPUT_STRING, InputString},
      {TK_INPUT_DOUBLE, InputDouble},
      {TK_INPUT_INTEGER, InputInteger},
      {TK_INPUT_COUNT, AskWithPrompt},
      {TK_INPUT_LINE, InputLine},
      {TK_FORM_INPUT, FormInput<false>},
      {TK_FORM_INPUT_AS, FormInput<true>},
      {TK_INPUT_CHARS, FnInputCharacters},
  });
}

}  // namespace zem::runtime

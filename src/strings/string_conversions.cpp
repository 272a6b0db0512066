// Numbers to strings and back, as digits or as their bytes in memory.

#include "numbers/double_bits.h"
#include "numbers/number_format.h"
#include "numbers/number_parser.h"
#include "strings/handler_groups.h"
#include "strings/integer_text.h"
#include "strings/string_stack.h"

namespace zem::strings {
namespace {

constexpr int kMaxStrWidth = 200;

// Turns one of IntegerText's pop functions into a handler. The IntegerText lives until the end of
// the full expression, so its view stays valid while PushString runs.
template <IntegerText kPop(Cursors&)>
void PushIntegerText(Cursors& cursors) {
  PushString(cursors, kPop(cursors).View());
}

// MKS$(x)
void FnMakeSingle(Cursors& cursors) {
  // The number has to leave the stack before the new string is pushed onto it.
  const uint32_t single = DoubleToSingle(cursors.PopDouble());
  Store<uint32_t>(PushNewString(cursors, sizeof single).data(), single);
}

// MKD$(x)
void FnMakeDouble(Cursors& cursors) {
  const double value = cursors.PopDouble();
  Store<double>(PushNewString(cursors, sizeof value).data(), value);
}

// STR$(x)
void FnStr(Cursors& cursors) {
  PushString(cursors, FormatDouble(cursors.PopDouble()));
}

// STR$(x, width)
void FnStrInWidth(Cursors& cursors) {
  // The width is cut to a signed word before it is clamped, so 40000 becomes -25536 and then 0,
  // while 300 becomes 200.
  const size_t width = std::clamp<int>(static_cast<int16_t>(cursors.PopLong()), 0, kMaxStrWidth);
  PushString(cursors, RightAligned(FormatDouble(cursors.PopDouble()), width));
}

// STR$(x, width, decimals)
void FnStrFixed(Cursors& cursors) {
  // x lies beneath both arguments, so it is popped after them.
  const auto [width, decimals] = cursors.PopArguments<2, int16_t>();
  PushString(cursors, FormatDoubleFixed(cursors.PopDouble(), width, decimals));
}

/// The first bytes of a string, or 0 if it is too short.
template <typename T>
T PopStringAs(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  return text.size() < sizeof(T) ? T{} : Load<T>(text.data());
}

// CVI(a$) and CVL(a$)
template <typename Integer>
void FnConvertInteger(Cursors& cursors) {
  // CVI loads an unsigned word and CVL a signed long: two bytes of FF give 65535, but four of them
  // give -1.
  cursors.PushLong(PopStringAs<Integer>(cursors));
}

// CVS(a$)
void FnConvertSingle(Cursors& cursors) {
  // The uint32_t holds the bit pattern of a single, not a number to convert. A string of fewer
  // than four characters gives the pattern 0.
  cursors.PushDouble(SingleToDouble(PopStringAs<uint32_t>(cursors)));
}

// CVD(a$)
void FnConvertDouble(Cursors& cursors) {
  cursors.PushDouble(PopStringAs<double>(cursors));
}

// VAL(a$)
void FnVal(Cursors& cursors) {
  cursors.PushDouble(ParseIntegerText(PopStringView(cursors)).value);
}

// VAL?(a$)
void FnValLength(Cursors& cursors) {
  // The same parse as in VAL, so both functions agree on how much of the text is the number.
  cursors.PushLong(static_cast<int32_t>(ParseIntegerText(PopStringView(cursors)).length));
}

}  // namespace

void InstallStringConversions(HandlerTable& table) {
  // The template arguments are the byte count or the number base. CHR$(321) keeps the low byte,
  // 65, and gives "A". HEX$(-1) gives "FFFFFFFF", HEX$(255, 4) gives "00FF" and DEC$(-5, 3) gives
  // "-05".
  table.Add({
      {TK_CHR_STR, PushIntegerText<IntegerText::PopBytes<1>>},
      {TK_MKI_STR, PushIntegerText<IntegerText::PopBytes<2>>},
      {TK_MKL_STR, PushIntegerText<IntegerText::PopBytes<4>>},
      {TK_BIN_STR, PushIntegerText<IntegerText::PopDigits<2>>},
      {TK_OCT_STR, PushIntegerText<IntegerText::PopDigits<8>>},
      {TK_DEC_STR, PushIntegerText<IntegerText::PopDigits<10>>},
      {TK_HEX_STR, PushIntegerText<IntegerText::PopDigits<16>>},
      {TK_BIN_STR_WIDTH, PushIntegerText<IntegerText::PopField<2>>},
      {TK_OCT_STR_WIDTH, PushIntegerText<IntegerText::PopField<8>>},
      {TK_DEC_STR_WIDTH, PushIntegerText<IntegerText::PopField<10>>},
      {TK_HEX_STR_WIDTH, PushIntegerText<IntegerText::PopField<16>>},
      {TK_MKS_STR, FnMakeSingle},
      {TK_MKD_STR, FnMakeDouble},
      {TK_STR_STR, FnStr},
      {TK_STR_STR_WIDTH, FnStrInWidth},
      {TK_STR_STR_DIGITS, FnStrFixed},
      {TK_CVI, FnConvertInteger<uint16_t>},
      {TK_CVL, FnConvertInteger<int32_t>},
      {TK_CVS, FnConvertSingle},
      {TK_CVD, FnConvertDouble},
      {TK_VAL, FnVal},
      {TK_VAL_Q, FnValLength},
  });
}

}  // namespace zem::strings

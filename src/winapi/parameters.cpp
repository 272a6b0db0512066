/*
 * Reads text arguments from far memory and notes in isGood_ whether they could be read, which
 * Marshaller::Invoke tests before it calls Get.
 */
#include "winapi/parameters.h"

#include "platform/kernel/atoms.h"

namespace zem::winapi {
namespace {

constexpr uint16_t kUpToTheZero = 0xFFFF;

std::optional<std::string_view> CountedText(FarAddress address, uint16_t count) {
  if (count == kUpToTheZero) return CheckedText(address);
  const auto bytes = CheckedBytes(address, count);
  return bytes ? std::optional(AsText(*bytes)) : std::nullopt;
}

}  // namespace

Parameter<std::string_view>::Parameter(Argument argument) {
  const uint32_t value = argument.Value();
  // A nonzero value with the selector 0, such as 0x0000C001, is an atom here; 0 itself goes to
  // CheckedTextOrEmpty.
  const bool isAtom = argument.options.takesAtoms && value != 0 && SelectorOf(value) == 0;
  if (isAtom) {
    atomName_ = GlobalAtomText(LowWord(value));
    if (atomName_.empty()) atomName_ = AtomNameFromFar(value);
  }
  // An atom counts as good in any case. Its name is held in a member because text_ may refer to
  // it.
  const std::optional<std::string_view> text = isAtom ? atomName_ : CheckedTextOrEmpty(value);
  isGood_ = text.has_value();
  text_ = text.value_or("");
}

Parameter<std::optional<std::string_view>>::Parameter(Argument argument)
    : text_(CheckedText(argument.Value())) {
  // Tells a missing text from an unreadable one: 0 is good, and any other address must yield text.
  isGood_ = text_ || argument.Value() == 0;
}

Parameter<Counted<std::string_view>>::Parameter(Argument argument) {
  const std::optional<std::string_view> text = CountedText(argument.Value(), argument.Following());
  isGood_ = text.has_value();
  text_ = text.value_or("");
}

}  // namespace zem::winapi

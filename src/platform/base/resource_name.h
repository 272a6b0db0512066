#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "platform/base/ansi_text.h"
#include "platform/base/far_memory.h"

namespace zem {

/// What a resource is called: a number, or a text in either case. "#5" is the number 5.
class ResourceName {
 public:
  ResourceName(int number) : text_('#' + std::to_string(static_cast<uint16_t>(number))) {}
  ResourceName(std::string_view text) : text_(AsciiUpper(text)) {}
  ResourceName(const char* text) : ResourceName(std::string_view(text)) {}

  /// From a program's long: a number if its high word is 0, or else the address of a text.
  static ResourceName FromFar(uint32_t value) {
    if (SelectorOf(value) == 0) return {LowWord(value)};
    return {CheckedText(value).value_or("")};
  }

  /// Whether such a long is a number, or the address of a text that ends inside its block.
  static bool CanRead(uint32_t value) { return SelectorOf(value) == 0 || CheckedText(value); }

  const std::string& Text() const { return text_; }

  friend auto operator<=>(const ResourceName&, const ResourceName&) = default;

 private:
  std::string text_;
};

}  // namespace zem

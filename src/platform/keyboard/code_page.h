#pragma once

// Conversion between ANSI (ISO 8859-1) and OEM (code page 437). A character that the other side
// lacks becomes the one that looks most like it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zem {

char AnsiCharToOem(char ansi);
char OemCharToAnsi(char oem);

std::string AnsiToOem(std::string_view ansi);
std::string OemToAnsi(std::string_view oem);

/// Convert as many bytes as both ranges have. The two may be the same.
void AnsiToOemBuff(std::span<const uint8_t> ansi, std::span<uint8_t> oem);
void OemToAnsiBuff(std::span<const uint8_t> oem, std::span<uint8_t> ansi);

int GetKBCodePage();

}  // namespace zem

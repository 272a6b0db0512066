/*
 * Converts single characters, strings and buffers between ANSI and OEM, one byte for one byte, so
 * lengths never change. Everything goes through AnsiCharToOem and OemCharToAnsi, which pass most
 * ASCII through and look up the upper half in two tables. The way back does not always restore a
 * character, because several may share one substitute.
 */
#include "platform/keyboard/code_page.h"

#include <algorithm>
#include <array>

#include "platform/base/ansi_text.h"

namespace zem {
namespace {

constexpr int kOemCodePage = 437;
constexpr size_t kFirstHighCharacter = 0x80;
constexpr size_t kFirstAnsiSymbol = 0xA0;

/// OEM 0x80 to 0xFF. Box drawing becomes + - |, and the Greek letters and signs that ANSI lacks
/// become underscores.
constexpr std::string_view kOemAsAnsi =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥Pf"
    "áíóúñÑªº¿_¬½¼¡«»___¦¦¦¦++¦¦+++++"
    "+--+-+¦¦++--¦-+----++++++++_____"
    "_ß_¶__µ__________±____÷_°··_n²_\u00A0"_ansi;
// One entry for each code from 0x80 up; a missing or extra character would shift those after it.
static_assert(kOemAsAnsi.size() == 0x80);

/// ANSI 0xA0 to 0xFF.
constexpr std::string_view kAnsiAsOem =
    "\xFF\xAD\x9B\x9C\x0F\x9D\xDD\x15\x22\x63\xA6\xAE\xAA\x2D\x72\x5F"
    "\xF8\xF1\xFD\x33\x27\xE6\x14\xFA\x2C\x31\xA7\xAF\xAC\xAB\x5F\xA8"
    "\x41\x41\x41\x41\x8E\x8F\x92\x80\x45\x90\x45\x45\x49\x49\x49\x49"
    "\x44\xA5\x4F\x4F\x4F\x4F\x99\x78\x4F\x55\x55\x55\x9A\x59\x5F\xE1"
    "\x85\xA0\x83\x61\x84\x86\x91\x87\x8A\x82\x88\x89\x8D\xA1\x8C\x8B"
    "\x64\xA4\x95\xA2\x93\x6F\x94\xF6\x6F\x97\xA3\x96\x81\x79\x5F\x98";
static_assert(kAnsiAsOem.size() == 0x60);

// Code page 437 keeps three signs of ANSI among its control characters.
constexpr char kOemCurrency = 0x0F;
constexpr char kOemPilcrow = 0x14;
constexpr char kOemSection = 0x15;

void Convert(std::span<const uint8_t> from, std::span<uint8_t> to, char (*convert)(char)) {
  // Each byte is read before its own place is written, so converting in place works. Bytes beyond
  // the shorter range stay untouched.
  for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
    to[i] = static_cast<uint8_t>(convert(static_cast<char>(from[i])));
  }
}

std::string Converted(std::string_view text, char (*convert)(char)) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), convert);
  return result;
}

}  // namespace

char AnsiCharToOem(char ansi) {
  // char may be signed, and a negative code would pass the ASCII test below.
  const auto code = static_cast<uint8_t>(ansi);
  if (code < kFirstHighCharacter) return ansi;
  // ANSI 0x80 to 0x9F have no entry and become underscores; 0xE9 reads entry 0x49.
  return code < kFirstAnsiSymbol ? '_' : kAnsiAsOem[code - kFirstAnsiSymbol];
}

char OemCharToAnsi(char oem) {
  // These three lie below 0x80 and would otherwise be returned unchanged as control characters.
  if (oem == kOemCurrency) return "¤"_ansi[0];
  if (oem == kOemPilcrow) return "¶"_ansi[0];
  if (oem == kOemSection) return "§"_ansi[0];
  const auto code = static_cast<uint8_t>(oem);
  // 0x82 reads entry 2, which is é.
  return code < kFirstHighCharacter ? oem : kOemAsAnsi[code - kFirstHighCharacter];
}

std::string AnsiToOem(std::string_view ansi) {
  return Converted(ansi, AnsiCharToOem);
}

std::string OemToAnsi(std::string_view oem) {
  return Converted(oem, OemCharToAnsi);
}

void AnsiToOemBuff(std::span<const uint8_t> ansi, std::span<uint8_t> oem) {
  Convert(ansi, oem, AnsiCharToOem);
}

void OemToAnsiBuff(std::span<const uint8_t> oem, std::span<uint8_t> ansi) {
  Convert(oem, ansi, OemCharToAnsi);
}

int GetKBCodePage() {
  return kOemCodePage;
}

}  // namespace zem

/*
 * Hands texts from `zem` to buffers of the program, and converts between the ANSI and OEM
 * character sets. Functions that get a size go through CopyCut, those without one through
 * CopyWhole, and the two that convert counted bytes work on spans.
 */
#include <algorithm>

#include "platform/kernel/far_strings.h"
#include "platform/keyboard/code_page.h"
#include "platform/keyboard/key_layout.h"
#include "platform/user/ansi_strings.h"
#include "platform/user/clipboard.h"
#include "platform/user/window.h"
#include "winapi/adapters.h"

namespace zem::winapi {
namespace {

constexpr int kConverted = -1;

// A negative size counts as 0. The result is what CheckedWriteText reports.
int CopyCut(std::string_view text, FarAddress buffer, int size) {
  return static_cast<int>(CheckedWriteText(buffer, std::max(size, 0), text));
}

// No size is known here, so the text is not cut to one. False means that lstrcpy returned 0.
bool CopyWhole(std::string_view text, FarAddress buffer) {
  return lstrcpy(buffer, text) != 0;
}

}  // namespace

int GetWindowText(WindowHandle window, FarAddress buffer, int size) {
  return CopyCut(zem::GetWindowText(window), buffer, size);
}

int GetClassName(WindowHandle window, FarAddress buffer, int size) {
  return CopyCut(zem::GetClassName(window), buffer, size);
}

int GetClipboardFormatName(uint16_t format, FarAddress buffer, int size) {
  return CopyCut(zem::GetClipboardFormatName(format), buffer, size);
}

int GetKeyNameText(uint32_t keyData, FarAddress buffer, int size) {
  return CopyCut(zem::GetKeyNameText(keyData), buffer, size);
}

int wvsprintf(FarAddress buffer, std::string_view format, FarAddress arguments) {
  const std::optional<std::string> text = zem::wvsprintf(format, arguments);
  // The length leaves out the terminating zero; 0 also stands for a failed format or copy.
  return text && CopyWhole(*text, buffer) ? static_cast<int>(text->size()) : 0;
}

int AnsiToOem(std::string_view ansi, FarAddress buffer) {
  return CopyWhole(zem::AnsiToOem(ansi), buffer) ? kConverted : 0;
}

int OemToAnsi(std::string_view oem, FarAddress buffer) {
  return CopyWhole(zem::OemToAnsi(oem), buffer) ? kConverted : 0;
}

void AnsiToOemBuff(std::span<const uint8_t> ansi, std::span<uint8_t> oem, uint16_t count) {
  // Unless both spans hold `count` bytes, nothing is converted. The source span carries the count
  // onwards.
  if (count <= std::min(ansi.size(), oem.size())) zem::AnsiToOemBuff(ansi.first(count), oem);
}

void OemToAnsiBuff(std::span<const uint8_t> oem, std::span<uint8_t> ansi, uint16_t count) {
  if (count <= std::min(oem.size(), ansi.size())) zem::OemToAnsiBuff(oem.first(count), ansi);
}

}  // namespace zem::winapi

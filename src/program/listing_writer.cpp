/*
 * Turns program lines into text, one string to a line, and writes them as listing files.
 * ListingLines walks the line numbers and picks the plain or the printed form; the file functions
 * join its result with CR LF and hand it to WriteKeepingBackup. Both set the program's name first,
 * so the new name stands even if the write fails.
 */
#include "program/listing_writer.h"

#include <algorithm>

#include "platform/base/text_scanning.h"
#include "platform/keyboard/code_page.h"
#include "program/listing_form.h"
#include "program/program_name.h"
#include "program/program_store.h"

namespace zem {
namespace {

std::string FormatNumber5(int number) {
  constexpr size_t kWidth = 5;
  const std::string digits = std::to_string(number);
  // The number may have at most five digits, since the subtraction is unsigned; 42 gives three
  // blanks and 42.
  return std::string(kWidth - digits.size(), ' ') + digits;
}

std::string PlainLine(int number) {
  return std::string(WithoutTrailingBlanks(ShownLine(number)));
}

std::string PrintedLine(int number) {
  std::string text = PlainLine(number);
  if (gPrintSettings.lineNumbers) text = FormatNumber5(number + 1) + ": " + text;
  return gPrintSettings.oem ? AnsiToOem(text) : text;
}

int NextVisibleLine(int number) {
  const LinePosition at = SeekLine(number);
  // A folded block is passed over as a whole: one that begins at 10 with 4 lines leads on to 14.
  return at.block.folded ? at.firstLine + at.block.LineCount() : number + 1;
}

std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace

std::vector<std::string> ListingLines(int first, int end, ListingStyle style) {
  const bool isPrinted = style == ListingStyle::Printed;
  std::vector<std::string> lines;
  for (int number = std::max(first, 0); number < std::min(end, LineCount());) {
    lines.push_back(isPrinted ? PrintedLine(number) : PlainLine(number));
    number = isPrinted ? NextVisibleLine(number) : number + 1;
  }
  return lines;
}

DosError WriteListing(int first, int end, bool oem) {
  SetExtension(gProgramName, kListingExtension);
  const std::string text = FileText(ListingLines(first, end, ListingStyle::Plain));
  return WriteKeepingBackup(gProgramName, oem ? AnsiToOem(text) : text, gMakeBak);
}

DosError ListAllToFile(std::string_view name, ListingStyle style) {
  SetExtension(name, kListingExtension);
  const std::string text = FileText(ListingLines(0, LineCount(), style));
  // Printed lines may already be in OEM, so the text is not converted here.
  return WriteKeepingBackup(gProgramName, text, /*makeBak=*/true);
}

}  // namespace zem

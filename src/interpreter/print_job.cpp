/*
 * Prints lines of text through the driver's escapes: STARTDOC, a NEWFRAME after each page, then
 * ENDDOC. PrintAsJob owns the printer's DC and deletes it whether or not the job succeeds.
 */
#include "interpreter/print_job.h"

#include "core/run_environment.h"
#include "platform/base/bytes.h"
#include "platform/base/constants.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/text.h"
#include "winrt/printer_dc.h"

namespace zem {
namespace {

constexpr std::string_view kDocumentName = "LIST";

/// Letters that reach both the top and the bottom of a line.
constexpr std::string_view kTallText = "MHYJ";

bool PrintDocument(DcHandle printer, std::span<const std::string> lines) {
  if (Escape(printer, STARTDOC, kDocumentName.size(), AsBytes(kDocumentName)) <= 0) return false;
  const int lineHeight = GetTextExtent(printer, kTallText).y;
  const int pageHeight = GetDeviceCaps(printer, VERTRES);
  int y = 0;
  for (const std::string& line : lines) {
    // Break only ends the loop: the page begun is still put out and the job closed, so the result
    // can be true.
    if (gRunEnvironment->IsBreakKeyDown()) break;
    TextOut(printer, 0, y, line);
    y += lineHeight;
    if (y + lineHeight <= pageHeight) continue;
    if (Escape(printer, NEWFRAME) <= 0) return false;
    y = 0;
  }
  // y is 0 if the last page was just put out or there were no lines; another frame would be an
  // empty sheet.
  if (y != 0 && Escape(printer, NEWFRAME) <= 0) return false;
  return Escape(printer, ENDDOC) > 0;
}

}  // namespace

bool PrintAsJob(std::span<const std::string> lines) {
  const DcHandle printer = PrinterDC();
  if (!printer) return false;
  const bool printed = PrintDocument(printer, lines);
  DeleteDC(printer);
  return printed;
}

}  // namespace zem

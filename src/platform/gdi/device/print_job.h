#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/formats/pdf_writer.h"

namespace zem::gdi {

// A4, in dots.
inline constexpr Point kPaperSize{2480, 3508};
inline constexpr Point kPaperMargin{120, 120};
inline constexpr Point kPrintableSize = kPaperSize - kPaperMargin - kPaperMargin;

/// The page that a printer DC draws on, and the document that its pages go into.
class PrintJob {
 public:
  /// Null if too many are in use: each page takes megabytes.
  static std::unique_ptr<PrintJob> Make();
  ~PrintJob();

  const std::shared_ptr<Surface>& Page() const { return page_; }
  const std::string& Title() const { return title_; }
  bool IsStarted() const { return document_ != nullptr; }

  void Start(std::string_view title);
  /// Adds the page to the document, which it starts if need be, and leaves a blank page.
  bool EndPage();
  /// Ends a page that has been drawn on, and returns the PDF: no bytes if there were no pages, and
  /// nothing on failure.
  std::optional<std::string> Finish();
  void Abort();

  /// True between the two NEXTBAND escapes of a page.
  bool inBand = false;
  /// The program's abort procedure, if it has set one.
  std::function<bool()> goesOn;

 private:
  PrintJob();
  void ClearPage();

  std::shared_ptr<Surface> page_;
  std::string title_;
  std::unique_ptr<PdfWriter> document_;
};

}  // namespace zem::gdi

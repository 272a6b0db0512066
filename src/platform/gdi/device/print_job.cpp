/*
 * Draws all pages of a print job on one surface, which is blanked after each page goes to the
 * PdfWriter. The surface's damage tells whether a page was drawn on, so Finish knows if a last
 * page is still due.
 */
#include "platform/gdi/device/print_job.h"

#include "platform/gdi/device/context.h"

namespace zem::gdi {
namespace {

constexpr int kMaxJobs = 32;

int gJobCount = 0;

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Make() {
  return std::unique_ptr<PrintJob>(gJobCount < kMaxJobs ? new PrintJob : nullptr);
}

PrintJob::PrintJob()
    : page_(std::make_shared<Surface>(kPrintableSize.x, kPrintableSize.y, kWhitePixel)) {
  // Counted once the page exists; the destructor gives the count back to Make.
  ++gJobCount;
}

PrintJob::~PrintJob() {
  --gJobCount;
}

void PrintJob::Start(std::string_view title) {
  title_ = title;
  document_ = std::make_unique<PdfWriter>(title_, kPaperSize, kPrinterDotsPerInch);
}

bool PrintJob::EndPage() {
  if (!IsStarted()) Start({});
  const bool added =
      document_->AddPage(*page_, page_->TakeDamage(), kPaperMargin, PrinterColors().All());
  ClearPage();
  return added;
}

std::optional<std::string> PrintJob::Finish() {
  if (page_->IsDamaged()) EndPage();
  const std::unique_ptr<PdfWriter> document = std::move(document_);
  return document ? document->Finish() : std::string();
}

void PrintJob::Abort() {
  document_ = nullptr;
  ClearPage();
}

void PrintJob::ClearPage() {
  page_->Fill(page_->Bounds(), kWhitePixel);
  // The blanking must not count as drawing, or Finish would add an empty page.
  page_->TakeDamage();
  inBand = false;
}

}  // namespace zem::gdi

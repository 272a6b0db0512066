#pragma once

#include <optional>
#include <string>

#include "platform/gdi/device/color_table.h"

struct _HPDF_Doc_Rec;  // NOLINT(bugprone-reserved-identifier): the library's name

namespace zem::gdi {

/// A PDF whose pages are pictures. After one failure everything fails.
class PdfWriter {
 public:
  /// `paper` is in dots.
  PdfWriter(const std::string& title, Point paper, int dotsPerInch);
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;
  ~PdfWriter();

  /// A page that shows `area` of the surface, whose top left corner lies at `corner` on the paper.
  bool AddPage(const Surface& surface, Rect area, Point corner, const Colors& colors);

  /// No bytes if there are no pages.
  std::optional<std::string> Finish();

 private:
  bool IsSound() const;

  _HPDF_Doc_Rec* document_;
  Point paper_;
  float pointsPerDot_;
  int pageCount_ = 0;
  size_t heldBytes_ = 0;
};

}  // namespace zem::gdi

/*
 * Prints to the "PDF" device and checks the resulting file with poppler's tools, which know
 * nothing of the code under test. A job runs from STARTDOC over one NEWFRAME for each page to
 * ENDDOC or ABORTDOC, and files are examined only after that.
 */
#include <gmock/gmock.h>

#include "sheet.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

int StartDocument(DcHandle printer, std::string_view title) {
  return Escape(printer, STARTDOC, static_cast<int>(title.size()), AsBytes(title));
}

/// The colour that poppler finds so many inches from the paper's top left corner.
ColorRef ColorOnPaper(const std::string& file, int page, int x, int y) {
  // At 300 dots per inch, the point 1 inch across and 2 down is pixel (300, 600), rendered as a
  // picture of one pixel.
  const std::string picture =
      RunProcess({"pdftoppm", "-r", "300", "-W", "1", "-H", "1", "-f", std::to_string(page), "-l",
                  std::to_string(page), "-x", std::to_string(300 * x), "-y",
                  std::to_string(300 * y), file})
          .output;
  if (picture.empty()) return kInvalidColor;
  // The pixel data ends the picture, so its last three bytes are the colour and the header needs
  // no parsing.
  const std::span<const uint8_t> pixel = AsBytes(picture).last(3);
  return Rgb(pixel[0], pixel[1], pixel[2]);
}

TEST(Printer, WritesPagesThatPopplerRenders) {
  WriteFile("My_pages.PDF", "precious");
  const DcHandle printer = CreateDC("PDF");
  SetMapMode(printer, MM_LOENGLISH);
  EXPECT_GT(StartDocument(printer, "../My pages"), 0);
  for (ColorRef color : {kBlack, kRed}) {
    SelectObject(printer, CreateSolidBrush(color));
    // Units are hundredths of an inch with y upwards. The ellipse ends 0.97 inch across and 1.90
    // down, so it covers the paper's point (1, 2) only because the origin lies inside the paper's
    // corner.
    Ellipse(printer, 31, -130, 97, -190);
    TextOut(printer, 300, -400, "Page");
    EXPECT_GT(Escape(printer, NEWFRAME), 0);
  }
  EXPECT_GT(Escape(printer, ENDDOC), 0);

  const std::string file = "My_pages-2.PDF";
  EXPECT_EQ(ReadFile("My_pages.PDF"), "precious");
  EXPECT_THAT(RunProcess({"pdfinfo", file}).output, testing::ContainsRegex("Pages: +2.*\\(A4\\)"));
  EXPECT_EQ(ColorOnPaper(file, 1, 1, 2), kBlack);
  EXPECT_EQ(ColorOnPaper(file, 2, 1, 2), kRed);
  EXPECT_EQ(ColorOnPaper(file, 1, 2, 2), kWhite);
  EXPECT_EQ(ColorOnPaper(file, 2, 1, 3), kWhite);
}

TEST(Printer, LeavesNoFileForAnAbortedJob) {
  const DcHandle printer = CreateDC("PDF");
  StartDocument(printer, "A");
  TextOut(printer, 0, 0, "x");
  Escape(printer, NEWFRAME);
  Escape(printer, ABORTDOC);
  // Ending the job after aborting it must not bring the file back.
  Escape(printer, ENDDOC);
  EXPECT_FALSE(std::filesystem::exists("A.PDF"));
}

}  // namespace
}  // namespace zem::test

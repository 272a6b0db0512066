#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

TEST(Examples, DrawColourfulPictures) {
  for (const char* example : {"examples/mandelbrot.lst", "examples/turtle_tree.lst"}) {
    const ProcessResult run = RunProcess(
        {BuildPath("bin/run-listing"), "--screenshot", "shot.bmp", SourcePath(example)}, " ");
    ASSERT_EQ(run.exitCode, 0) << example << run.errors;
    // The desktop and a window's frame have far fewer colours.
    EXPECT_GT(std::stoi(RunProcess({"identify", "-format", "%k", "shot.bmp"}).output), 16)
        << example;
  }
}

TEST(Printing, PutsAProgramsDrawingIntoAPdf) {
  WriteFile("print.lst", R"(dc%=PrinterDC()
~Escape(dc%,STARTDOC,4,"Disc",0)
SETDC dc%
RGBCOLOR RGB(255,0,0)
DEFFILL 49
PCIRCLE 900,900,300
~Escape(dc%,NEWFRAME,0,0,0)
~Escape(dc%,ENDDOC,0,0,0)
SETDC 0
FREEDC dc%
)");
  ASSERT_EQ(RunProcess({BuildPath("bin/run-listing"), "print.lst"}).exitCode, 0);
  // At 300 dots an inch, behind a margin of 120, the disc covers 720 to 1320.
  const std::string page = RunProcess({"pdftoppm", "-r", "30", "Disc.PDF"}).output;
  const std::string colors = "%[pixel:p{75,102}] %[pixel:p{69,102}] %[pixel:p{102,129}]";
  EXPECT_EQ(
      RunProcess({"convert", "-", "-posterize", "2", "-format", colors, "info:"}, page).output,
      "srgb(255,0,0) srgb(255,255,255) srgb(255,0,0)");
}

}  // namespace
}  // namespace zem::test

/*
 * Answers queries about a device from constants, the DC's kind and its resolution. Printers report
 * the printable part of the page and no palette; all other DCs, with those for memory and
 * metafiles, report the screen's size.
 */
#include "platform/gdi/dc.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/print_job.h"
#include "platform/gdi/device/screen.h"

namespace zem {

using namespace gdi;

namespace {

constexpr int kVersion = 0x300;
constexpr int kSquareAspect = 36;
// The diagonal of a square with sides of 36: the root of 36 * 36 * 2 = 2592 is about 51.
constexpr int kSquareDiagonal = 51;
constexpr int kRasterCaps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                            RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB;
constexpr int kTextCaps = TC_OP_CHARACTER | TC_CP_STROKE | TC_CR_ANY | TC_SF_X_YINDEP |
                          TC_SA_CONTIN | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE;

int Millimetres(int dots, const Dc& dc) {
  // An inch has 254 tenths of a millimetre, hence the 10 in the divisor. At 300 dots per inch, 300
  // dots give 76200 / 3000, about 25.
  return Scale(dots, 254, 10 * dc.DotsPerInch());
}

}  // namespace

int GetDeviceCaps(DcHandle handle, int index) {
  const Dc* dc = Find<Dc>(handle);
  // An unknown index gives 0 too, so callers cannot tell the two apart.
  if (dc == nullptr) return 0;
  const bool isPrinter = dc->type == DcKind::Printer;
  const Point size = isPrinter ? kPrintableSize : ScreenSize();
  switch (index) {
    case DRIVERVERSION:
      return kVersion;
    case TECHNOLOGY:
      return isPrinter ? DT_RASPRINTER : dc->recorder ? DT_METAFILE : DT_RASDISPLAY;
    case HORZSIZE:
      return Millimetres(size.x, *dc);
    case VERTSIZE:
      return Millimetres(size.y, *dc);
    case HORZRES:
      return size.x;
    case VERTRES:
      return size.y;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return dc->DotsPerInch();
    case ASPECTX:
    case ASPECTY:
      return kSquareAspect;
    case ASPECTXY:
      return kSquareDiagonal;
    case BITSPIXEL:
      return 8;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return isPrinter ? kColorCount : kStaticColorCount;
    case NUMBRUSHES:
      // Stands for no fixed limit.
      return -1;
    case NUMPENS:
      // PS_NULL is 5, which is also the number of visible styles before it, 0 to 4. Each comes in
      // every static colour.
      return kStaticColorCount * PS_NULL;
    case SIZEPALETTE:
      return isPrinter ? 0 : kColorCount;
    case NUMRESERVED:
      return isPrinter ? 0 : kStaticColorCount;
    case COLORRES:
      return isPrinter ? 0 : 24;
    case CURVECAPS:
      return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS;
    case LINECAPS:
      return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
      return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED |
             PC_INTERIORS;
    case TEXTCAPS:
      return kTextCaps;
    case CLIPCAPS:
      return CP_RECTANGLE;
    case RASTERCAPS:
      // Goes together with SIZEPALETTE, which is 0 for printers.
      return isPrinter ? kRasterCaps : kRasterCaps | RC_PALETTE;
    default:
      return 0;
  }
}

}  // namespace zem

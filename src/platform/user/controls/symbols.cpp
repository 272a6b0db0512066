/*
 * Draws small symbols, such as arrows and check marks, from pictures written as text, in which '#'
 * is a pixel to fill and '.' one to leave alone. PictureOf supplies the rows; DrawSymbol reads the
 * size off the text, centers the picture in the area and fills each horizontal run of '#' with one
 * call. Nothing is scaled, so a symbol keeps its size in pixels and is cut off where the area is
 * too small. The index arithmetic holds only while all rows of a picture have the same length and
 * end in a line feed.
 */
#include "platform/user/controls/symbols.h"

#include <string_view>

#include "platform/gdi/gdi.h"

namespace zem::user {
namespace {

/// Rows of equal length, each ended by a line feed.
std::string_view PictureOf(Symbol symbol) {
  // The views refer to string literals, which live as long as the program, so they may be
  // returned.
  switch (symbol) {
    case Symbol::ArrowUp:
      return "...#...\n"
             "..###..\n"
             ".#####.\n"
             "#######\n";
    case Symbol::ArrowDown:
      return "#######\n"
             ".#####.\n"
             "..###..\n"
             "...#...\n";
    case Symbol::ArrowLeft:
      return "...#\n"
             "..##\n"
             ".###\n"
             "####\n"
             ".###\n"
             "..##\n"
             "...#\n";
    case Symbol::ArrowRight:
      return "#...\n"
             "##..\n"
             "###.\n"
             "####\n"
             "###.\n"
             "##..\n"
             "#...\n";
    // The blank last row draws nothing but counts towards the height, and so takes part in the
    // centering.
    case Symbol::Check:
      return "........#\n"
             ".......##\n"
             "#.....###\n"
             "##...###.\n"
             "###.###..\n"
             ".#####...\n"
             "..###....\n"
             "...#.....\n"
             ".........\n";
    // Ring, face and dot are 13, 11 and 7 pixels wide and high. As all are odd, they share a
    // center when drawn into one area of at least 13 by 13: there they start at 0, 1 and 3.
    case Symbol::RadioRing:
      return "....#####....\n"
             "..##.....##..\n"
             ".#.........#.\n"
             ".#.........#.\n"
             "#...........#\n"
             "#...........#\n"
             "#...........#\n"
             "#...........#\n"
             "#...........#\n"
             ".#.........#.\n"
             ".#.........#.\n"
             "..##.....##..\n"
             "....#####....\n";
    case Symbol::RadioFace:
      return "...#####...\n"
             ".#########.\n"
             ".#########.\n"
             "###########\n"
             "###########\n"
             "###########\n"
             "###########\n"
             "###########\n"
             ".#########.\n"
             ".#########.\n"
             "...#####...\n";
    case Symbol::RadioDot:
      return "..###..\n"
             ".#####.\n"
             "#######\n"
             "#######\n"
             "#######\n"
             ".#####.\n"
             "..###..\n";
    case Symbol::SizeGrip:
      return "......##\n"
             "......##\n"
             "........\n"
             "...##.##\n"
             "...##.##\n"
             "........\n"
             "##.##.##\n"
             "##.##.##\n";
    case Symbol::SystemMenu:
      return "##########\n"
             "##########\n"
             "..........\n"
             "..........\n"
             "##########\n"
             "##########\n"
             "..........\n"
             "..........\n"
             "##########\n"
             "##########\n";
    // The empty rows keep this picture 10 by 10, like that of Maximize. Without them the bar would
    // be centered instead of lying at the bottom.
    case Symbol::Minimize:
      return "..........\n"
             "..........\n"
             "..........\n"
             "..........\n"
             "..........\n"
             "..........\n"
             "..........\n"
             "..........\n"
             "##########\n"
             "##########\n";
    case Symbol::Maximize:
      return "##########\n"
             "##########\n"
             "#........#\n"
             "#........#\n"
             "#........#\n"
             "#........#\n"
             "#........#\n"
             "#........#\n"
             "#........#\n"
             "##########\n";
    case Symbol::Close:
      return "##......##\n"
             ".##....##.\n"
             "..##..##..\n"
             "...####...\n"
             "....##....\n"
             "....##....\n"
             "...####...\n"
             "..##..##..\n"
             ".##....##.\n"
             "##......##\n";
    case Symbol::Restore:
      return "..########\n"
             "..#......#\n"
             "########.#\n"
             "########.#\n"
             "#......#.#\n"
             "#......#.#\n"
             "#......#.#\n"
             "#......###\n"
             "#......#..\n"
             "########..\n";
  }
  // For a value outside the enumeration: the width is 0, the height 1, and with no '#' nothing is
  // drawn.
  return "\n";
}

}  // namespace

void DrawSymbol(DcHandle dc, const Rect& area, Symbol symbol, ColorRef color) {
  const std::string_view picture = PictureOf(symbol);
  const int width = static_cast<int>(picture.find('\n'));
  // The line feeds count as one more column: ArrowUp has 32 characters and a width of 7, so 32 / 8
  // = 4 rows.
  const int height = static_cast<int>(picture.size()) / (width + 1);
  // The offset is negative if the picture is larger than the area: 7 pixels in 5 start 1 pixel
  // before the edge.
  const Point corner(area.left + (area.Width() - width) / 2,
                     area.top + (area.Height() - height) / 2);
  for (size_t start = picture.find('#'); start != std::string_view::npos;) {
    // A run cannot cross into the next row, as the line feed between them ends it. The line feed
    // after the last row also means that an end is always found.
    const size_t end = picture.find_first_not_of('#', start);
    const int index = static_cast<int>(start);
    // In ArrowUp the second run starts at index 10 and ends at 13: column 10 % 8 = 2, row 10 / 8 =
    // 1, 3 pixels long.
    const Rect run =
        Rect::At(index % (width + 1), index / (width + 1), static_cast<int>(end - start), 1);
    // The run is moved to its place first and then cut to the area, so that no pixel falls
    // outside.
    FillSolidRect(dc, run.Moved(corner).Intersected(area), color);
    start = picture.find('#', end);
  }
}

}  // namespace zem::user

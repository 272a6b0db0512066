// Circles and ellipses, whole or between two angles.

#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "platform/gdi/drawing.h"

namespace zem::graphics {
namespace {

// What the table holds for a sine of 1, the largest value of an int16_t.
constexpr int kSineScale = 32767;

/// For each degree from 0 to 90.
constexpr int16_t kQuarterWave[] = {
    0,     572,   1144,  1716,  2286,  2856,  3425,  3993,  4560,  5126,  5690,  6252,  6813,
    7371,  7927,  8481,  9032,  9580,  10126, 10668, 11207, 11743, 12275, 12803, 13328, 13848,
    14364, 14876, 15383, 15886, 16384, 16876, 17364, 17846, 18323, 18794, 19260, 19720, 20173,
    20621, 21062, 21497, 21925, 22347, 22762, 23170, 23571, 23964, 24351, 24730, 25101, 25465,
    25821, 26169, 26509, 26841, 27165, 27481, 27788, 28087, 28377, 28659, 28932, 29196, 29451,
    29697, 29934, 30162, 30381, 30591, 30791, 30982, 31163, 31335, 31498, 31650, 31794, 31927,
    32051, 32165, 32269, 32364, 32448, 32523, 32587, 32642, 32687, 32722, 32747, 32762, 32767};
static_assert(std::size(kQuarterWave) == 91);

/// Four times the radius, so that the direction is precise in a small circle too.
int SinScaled(int degrees, int radius) {
  // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270.
  const int angle = (degrees % 360 + 360) % 360;
  const int inHalf = angle % 180;
  // The quarter wave is read backwards from 90 to 180 degrees, and the lower half of the circle is
  // the upper one negated. For 270, inHalf is 90 and the sine -32767, so a radius of 100 gives
  // -400.
  const int64_t sine = kQuarterWave[inHalf < 90 ? inHalf : 180 - inHalf];
  // The product needs 64 bits, as 32767 * 4 * 32767 does not fit in 32.
  return static_cast<int>((angle < 180 ? sine : -sine) * 4 * radius / kSineScale);
}

int CosScaled(int degrees, int radius) {
  return SinScaled(degrees + 90, radius);
}

struct Oval {
  int x;
  int y;
  int radiusX;
  int radiusY;

  Rect Bounds() const {
    // The right and bottom edges of a GDI box are exclusive. A centre of 100 and a radius of 10
    // give 90 and 111, with the centre pixel in the middle.
    return {WithinPlane(x - radiusX), WithinPlane(y - radiusY), WithinPlane(x + radiusX + 1),
            WithinPlane(y + radiusY + 1)};
  }

  /// Only the point's direction counts, so one that is out of reach is brought nearer.
  Point Towards(int degrees) const {
    int dx = CosScaled(degrees, radiusX);
    // Angles grow counter-clockwise but y grows downwards, hence the sign.
    int dy = -SinScaled(degrees, radiusY);
    // Halving both distances keeps the direction. From an x of 32000, a dx of 4000 shrinks to 500
    // before the point fits. The loop ends at the latest when both are 0, since the centre is
    // within 16 bits.
    while (WithinPlane(x + dx) != x + dx || WithinPlane(y + dy) != y + dy) {
      dx /= 2;
      dy /= 2;
    }
    return {x + dx, y + dy};
  }
};

Oval PopCircle(Cursors& cursors) {
  const auto [x, y, radius] = PopWords<3>(cursors);
  return {x, y, radius, radius};
}

Oval PopEllipse(Cursors& cursors) {
  const auto [x, y, radiusX, radiusY] = PopWords<4>(cursors);
  return {x, y, radiusX, radiusY};
}

template <auto kPopOval>
void Outline(Cursors& cursors) {
  const Oval oval = kPopOval(cursors);
  const Rect box = oval.Bounds();
  // Arc draws the whole curve when start and end are the same point. Ellipse would also fill the
  // inside with the brush.
  Arc(gOutputDc, box.left, box.top, box.right, box.bottom, oval.x - 1, oval.y, oval.x - 1, oval.y);
}

template <auto kPopOval>
void Filled(Cursors& cursors) {
  const Rect box = kPopOval(cursors).Bounds();
  Ellipse(gOutputDc, box.left, box.top, box.right, box.bottom);
}

/// The angles are in degrees, counter-clockwise from the right.
template <auto kPopOval, auto kDraw>
void BetweenAngles(Cursors& cursors) {
  // The angles were pushed last, so they must be popped before the oval.
  const auto [startAngle, endAngle] = PopWords<2>(cursors);
  const Oval oval = kPopOval(cursors);
  const Rect box = oval.Bounds();
  // For the angles 0 and 90 and a radius of 100, the points lie 400 to the right of the centre and
  // 400 above it.
  const Point start = oval.Towards(startAngle);
  const Point end = oval.Towards(endAngle);
  kDraw(gOutputDc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

}  // namespace

void InstallEllipseHandlers(HandlerTable& table) {
  table.Add({
      {TK_CIRCLE, Outline<PopCircle>},
      {TK_PCIRCLE, Filled<PopCircle>},
      {TK_CIRCLE_ARC, BetweenAngles<PopCircle, Arc>},
      {TK_PCIRCLE_SECTOR, BetweenAngles<PopCircle, Pie>},
      {TK_ELLIPSE, Outline<PopEllipse>},
      {TK_PELLIPSE, Filled<PopEllipse>},
      {TK_ELLIPSE_ARC, BetweenAngles<PopEllipse, Arc>},
      {TK_PELLIPSE_SECTOR, BetweenAngles<PopEllipse, Pie>},
  });
}

}  // namespace zem::graphics

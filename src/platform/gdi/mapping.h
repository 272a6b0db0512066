#pragma once

// From logical to device coordinates. Functions that change something return its previous value.

#include <span>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

int SetMapMode(DcHandle dc, int mode);
int GetMapMode(DcHandle dc);

Point SetWindowOrg(DcHandle dc, int x, int y);
Point OffsetWindowOrg(DcHandle dc, int dx, int dy);
Point GetWindowOrg(DcHandle dc);
Point SetViewportOrg(DcHandle dc, int x, int y);
Point OffsetViewportOrg(DcHandle dc, int dx, int dy);
Point GetViewportOrg(DcHandle dc);

// Extents change only under MM_ISOTROPIC and MM_ANISOTROPIC, and never to zero.
Point SetWindowExt(DcHandle dc, int x, int y);
Point ScaleWindowExt(DcHandle dc, int xTimes, int xOver, int yTimes, int yOver);
Point GetWindowExt(DcHandle dc);
Point SetViewportExt(DcHandle dc, int x, int y);
Point ScaleViewportExt(DcHandle dc, int xTimes, int xOver, int yTimes, int yOver);
Point GetViewportExt(DcHandle dc);

bool LPtoDP(DcHandle dc, std::span<Point> points);
bool DPtoLP(DcHandle dc, std::span<Point> points);

/// Rounded to the nearest. A result beyond 16 bits, or a zero divisor, gives 32767 or -32768.
int MulDiv(int number, int times, int over);

}  // namespace zem

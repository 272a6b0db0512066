#pragma once

// What block transfers from DCs and from DIBs share.

#include "platform/gdi/device/context.h"
#include "platform/gdi/raster/transfer.h"

namespace zem::gdi {

/// A block of a DC, in logical units, whose width and height may be negative.
struct Block {
  Point corner;
  Point size;
};

struct SurfaceBlock {
  Stretch x;
  Stretch y;
};

SurfaceBlock ToSurface(const Dc& dc, Block block);

/// A transfer with the DC's brush and without a change of colours. Nothing if the operation needs
/// a brush and the DC has the null brush.
std::optional<Transfer> PlanTransfer(const Dc& dc, Block target, SurfaceBlock source,
                                     uint32_t operation);

}  // namespace zem::gdi

#pragma once

#include <string_view>

#include "platform/base/handles.h"

namespace zem::graphics {

/// Reads a BMP file into a new bitmap; null for any failure. If the file counts its colours, they
/// replace the first entries of the DC's palette.
BitmapHandle LoadBitmapFile(DcHandle dc, std::string_view fileName);

}  // namespace zem::graphics

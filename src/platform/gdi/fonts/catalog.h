#pragma once

// Which faces there are, and which of them answers a LogFont best.

#include "platform/gdi/fonts/face.h"

namespace zem::gdi {

class Dc;

/// The face of the font that is selected into the DC, at the size that its mapping gives.
Face& FaceOf(const Dc& dc);

/// The face for a font whose height and width, in pixels, are `size.y` and `size.x`.
std::shared_ptr<Face> MatchFace(const LogFont& font, Point size);

/// Every size of the named face, or one size of each face if the name is empty.
std::vector<LogFont> ListFonts(std::string_view name);

/// Returns the number of faces that the file has.
int AddFontFile(std::string_view fileName, std::string contents);
bool RemoveFontFile(std::string_view fileName);

}  // namespace zem::gdi

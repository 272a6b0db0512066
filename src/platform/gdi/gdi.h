#pragma once

// All of the drawing layer. A function that is given a zero, stale or foreign handle does nothing
// and returns its failure value: 0, false or a null handle, unless it says otherwise.
//
// The headers of this folder are the interface. Behind them, device/ holds the objects and device
// contexts, raster/ turns shapes into pixels, fonts/ finds glyphs, and formats/ knows file layouts.

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/clipping.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/region_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/window_dc.h"

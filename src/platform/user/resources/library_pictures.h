#pragma once

// The pictures among the resources of a loaded library.

#include <optional>

#include "platform/base/resource_name.h"
#include "platform/user/icon_image.h"

namespace zem::user {

BitmapHandle LoadLibraryBitmap(ModuleHandle library, const ResourceName& name);

/// Of several forms, the first.
std::optional<IconImage> ReadLibraryIcon(ModuleHandle library, const ResourceName& name);
std::optional<IconImage> ReadLibraryCursor(ModuleHandle library, const ResourceName& name);

}  // namespace zem::user

#pragma once

// The application's menus, accelerators and dialogs, which are written as text (see
// resources/README.md). A null `instance` is the system; a loaded library's brings the resources
// of its file; any other is the application.

#include <span>
#include <stdexcept>

#include "platform/base/embedded_file.h"
#include "platform/base/handles.h"
#include "platform/base/resource_name.h"

namespace zem {

/// A mistake in a resource text. The message names the file and the line.
class ResourceTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads those of the files whose names end in ".res". A resource replaces an earlier one of the
/// same kind and name.
void RegisterResources(std::span<const EmbeddedFile> files);

/// A new menu each time.
MenuHandle LoadMenu(ModuleHandle instance, const ResourceName& name);

/// From a menu template in its 16-bit layout.
MenuHandle LoadMenuIndirect(FarAddress menuTemplate);

AcceleratorHandle LoadAccelerators(ModuleHandle instance, const ResourceName& name);

/// The system has the OBM_ pictures. The caller deletes the bitmap.
BitmapHandle LoadBitmap(ModuleHandle instance, const ResourceName& name);

/// Only libraries have string tables. For a missing string, empties the buffer and returns 0.
int LoadString(ModuleHandle instance, uint16_t id, FarAddress buffer, int size);

}  // namespace zem

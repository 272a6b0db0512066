#pragma once

namespace zem::winrt {

/// The texts that CLIP PASTE has handed out are good until the program next waits for an event.
void FreeClipboardCopies();

}  // namespace zem::winrt

#pragma once

namespace zem::graphics {

/// Completes the file of the CREATEMETA that is open, if one is. Returns false if it could not be
/// written.
bool EndRecording();

}  // namespace zem::graphics

#pragma once

namespace zem {

/// Fills gHandlerTable from all the folders.
void InstallAllHandlers();

}  // namespace zem

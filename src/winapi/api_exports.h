#pragma once

namespace zem {

/// Makes the system functions the exports of their modules: for GetProcAddress, for DECL, and for
/// the libraries that import them.
void ExportApiFunctions();

}  // namespace zem

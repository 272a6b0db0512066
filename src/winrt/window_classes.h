#pragma once

#include <string>

namespace zem {

enum class WindowClassKind { MdiChild, MdiFrame, Plain, Alert, Editor };

/// The instance handle as four hexadecimal digits, and four letters for the kind.
std::string WindowClassName(WindowClassKind kind);

/// Class and window of all five kinds have this many extra bytes.
inline constexpr int kExtraBytes = 30;

/// Registers all but the editor's class. StartInterpreter does this.
[[nodiscard]] bool RegisterProgramWindowClasses();

}  // namespace zem

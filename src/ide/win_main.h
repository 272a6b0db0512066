#pragma once

#include "common/variant.h"

namespace zem {

/// The whole application on the real display. Its one argument is the host's path of a program file
/// or a listing. Returns the exit code.
int WinMain(Variant variant, int argumentCount, char** arguments);

}  // namespace zem

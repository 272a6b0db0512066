#pragma once

// Whether a variable may be listed without its type suffix.

#include <string_view>

#include "common/name_class.h"

namespace zem {

/// True if the variable or array of this spelling, written without its suffix, would be read as
/// something else: a statement at the start of a line, a function keyword, a Windows constant or
/// a system function. Such a name keeps its suffix in the listing even where the DEF settings
/// imply it, so that the listing reads back as the same program.
bool IsTakenWithoutSuffix(std::string_view name, NameClass nameClass);

/// A character that, right behind a name without its suffix, would be read as a part of the name
/// or as another suffix: "a!=b" is the boolean a!, and "aMOD 2" a name of its own.
bool ClingsToName(char c);

}  // namespace zem

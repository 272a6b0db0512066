#pragma once

// Everything that inline_handlers.def names.

#include "strings/array_access.h"
#include "strings/record_access.h"
#include "strings/string_access.h"

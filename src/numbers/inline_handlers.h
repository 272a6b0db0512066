#pragma once

// All that the rows of inline_handlers.def name.

#include "numbers/engine.h"
#include "numbers/long_operations.h"
#include "numbers/operator_handlers.h"
#include "numbers/random.h"
#include "numbers/variable_handlers.h"

/*
 * Instantiates the run loop with Software286 as its number engine.
 */
#include "core/dispatch.h"

template void zem::core::RunLoop<zem::Software286>(const Cursors&);

/*
 * Instantiates the run loop with Software386 as its number engine.
 */
#include "core/dispatch.h"

template void zem::core::RunLoop<zem::Software386>(const Cursors&);

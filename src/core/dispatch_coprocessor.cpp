/*
 * Instantiates the run loop with Coprocessor as its number engine.
 */
#include "core/dispatch.h"

template void zem::core::RunLoop<zem::Coprocessor>(const Cursors&);

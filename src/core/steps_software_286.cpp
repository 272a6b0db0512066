/*
 * Instantiates the inline steps and fused runs for the Software286 engine.
 */
#include "core/inline_steps.h"

template void zem::core::AddInlineSteps<zem::Software286>(StepTable&);

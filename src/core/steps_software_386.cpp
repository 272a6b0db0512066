/*
 * Instantiates the inline steps and fused runs for the Software386 engine.
 */
#include "core/inline_steps.h"

template void zem::core::AddInlineSteps<zem::Software386>(StepTable&);

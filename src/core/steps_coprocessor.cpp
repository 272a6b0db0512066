/*
 * Instantiates the inline steps and fused runs for the Coprocessor engine.
 */
#include "core/inline_steps.h"

template void zem::core::AddInlineSteps<zem::Coprocessor>(StepTable&);

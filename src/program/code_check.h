#pragma once

#include <cstdint>
#include <span>

#include "program/listing_form.h"

namespace zem::program_file {

/// True if the line consists of whole tokens, under their plain numbers, whose names all exist.
/// Jumps, frame offsets and DATA links need no check: the structure pass writes them anew.
bool IsValidLineCode(std::span<const uint16_t> code, const NameCounts& names);

}  // namespace zem::program_file

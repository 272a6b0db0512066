#pragma once

// Integer literals. Each routine starts at the first digit; without one it raises a syntax error.

#include "compiler/line_compiler.h"

namespace zem::compiler {

/// A digit that would not fit into 32 bits is left in the source.
int32_t ScanHexLiteral(LineCompiler& line);
int32_t ScanBinaryLiteral(LineCompiler& line);

/// What follows "&": O and octal digits, X and binary ones, or hexadecimal ones with or without H.
int32_t ScanAmpersandLiteral(LineCompiler& line);

/// Values from 2^31 on come out negative.
int32_t ScanDecimalLong(LineCompiler& line);

/// 1 to 999.
uint16_t ScanCountLiteral(LineCompiler& line);

}  // namespace zem::compiler

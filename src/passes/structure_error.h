#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

/// The numbers that are missing have a message, but nothing produces them.
enum class StructureError : uint8_t {
  None = 0,
  IfUnmatched = 1,
  ElseUnmatched = 2,
  SelectMissing = 3,
  EndSelectMissing = 4,
  NextWithoutFor = 5,
  ForWithoutNext = 6,
  WhileUnmatched = 9,
  RepeatUnmatched = 12,
  ExitOutsideLoop = 13,
  WrongNext = 14,
  ProcedureUnmatched = 15,
  Redefinition = 17,
  General = 18,
  ReturnOutsideFunction = 19,
  FunctionUnmatched = 20,
  LocalOutsideProcedure = 21,
};

std::string_view StructureErrorText(StructureError error);

struct StructureResult {
  StructureError error = StructureError::None;
  FarAddress position = 0;  ///< inside the offending line, as FindLineOfAddress wants it

  bool Failed() const { return error != StructureError::None; }
};

}  // namespace zem

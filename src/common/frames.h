#pragma once

// What the structure pass prepares and the run loop relies on.

#include <cstdint>

#include "common/fixed_segments.h"

namespace zem {

/// The word on top of each control frame; its payload lies below it. A loop frame has no name here:
/// its type is minus the size of its payload.
enum class FrameType : int16_t {
  Return = 0,         ///< the return address
  Empty = 2,          ///< nothing: a word of the local area that is not bound yet
  Word = 4,           ///< a word, a byte or a boolean
  Long = 6,           ///< a long
  Float = 8,          ///< a double
  String = 10,        ///< a string's descriptor
  VarLong = 12,       ///< the value, then the address that it is written back to
  VarFloat = 14,      ///< likewise
  VarWord = 16,       ///< likewise
  VarByte = 18,       ///< likewise, for a byte or a boolean
  VarString = 20,     ///< likewise
  ArrayBinding = 22,  ///< 24 bytes: both descriptors' addresses and the parameter's old one
};

/// The bytes below the type word of a return frame or a cell; 0 for any other word.
constexpr uint32_t PayloadBytes(FrameType type) {
  constexpr uint8_t kBytes[] = {4, 0, 2, 4, 8, 4, 8, 12, 6, 6, 8, 24};
  const bool isNamed = type >= FrameType::Return && type <= FrameType::ArrayBinding;
  return isNamed ? kBytes[static_cast<int>(type) / 2] : 0;
}

/// The last two operands of a PROCEDURE, FUNCTION or DEFFN token, which end at its body.
struct ProcedureHeader {
  uint16_t parameterCount;
  int16_t localAreaOffset;  ///< minus the size of the local area
};
static_assert(sizeof(ProcedureHeader) == 4);

/// An element of the procedure and function classes: the address of the body, or 0.
using ProcedureEntry = FarAddress;

struct LabelEntry {
  FarAddress target;        ///< behind the label's token; 0 while the label is undefined
  FarAddress dataPosition;  ///< the DATA record before the label, or gDataChain
  int16_t frameOffset;      ///< the sum of the next two
  int16_t localAreaOffset;
  int16_t runningBase;  ///< minus the bytes of the loop frames that are open at the label
  uint16_t loopBody;  ///< where the body of the innermost FOR around it starts; 0 if there is none
};
static_assert(sizeof(LabelEntry) == 16);

/// The operands of TK_DATA. The text follows.
struct [[gnu::packed]] DataRecord {
  FarAddress next;
  uint16_t length;
};

/// A DataRecord without text that stands before the first one of the program.
inline constexpr FarAddress gDataChain = MakeFar(kDataChainSelector);

}  // namespace zem

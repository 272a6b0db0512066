/*
 * Connects number tokens to the plain functions that compute them. Each row pairs a token with a
 * handler made from a function by a template, so the functions themselves know nothing of the
 * cursors. InstallNumberHandlers is the entry point and fills the caller's table in three groups:
 * functions of doubles, functions of longs, and the two statements that change how numbers are
 * formatted.
 */
#include "numbers/number_handlers.h"

#include "numbers/long_operations.h"
#include "numbers/math_functions.h"
#include "numbers/number_format.h"
#include "numbers/operator_handlers.h"

namespace zem {
namespace {

using namespace numbers;

// Runs an action for its effect alone: it pops one operand, takes it as the type of the action's
// first parameter, and pushes nothing.
template <auto kAction>
void Statement(Cursors& cursors) {
  kAction(Take<Parameter<kAction, 0>>(cursors.Pop()));
}

// PowerOfLong takes its exponent as a long, so it has a token apart from that of Power.
void InstallFunctionsOfDoubles(HandlerTable& table) {
  table.Add({
      {TK_SIN, Unary<Sine>},
      {TK_COS, Unary<Cosine>},
      {TK_TAN, Unary<Tangent>},
      {TK_ASIN, Unary<ArcSine>},
      {TK_ACOS, Unary<ArcCosine>},
      {TK_ATN, Unary<ArcTangent>},
      {TK_SINQ, Unary<QuickSine>},
      {TK_COSQ, Unary<QuickCosine>},
      {TK_DEG, Unary<RadiansToDegrees>},
      {TK_RAD, Unary<DegreesToRadians>},
      {TK_EXP, Unary<Exponential>},
      {TK_LOG, Unary<Logarithm>},
      {TK_LOG10, Unary<Logarithm10>},
      {TK_LOG2, Unary<Logarithm2>},
      {TK_POW, Binary<Power>},
      {TK_POW_LONG_EXP, Binary<PowerOfLong>},
      {TK_SINH, Unary<HyperbolicSine>},
      {TK_COSH, Unary<HyperbolicCosine>},
      {TK_TANH, Unary<HyperbolicTangent>},
      {TK_ARSINH, Unary<AreaSine>},
      {TK_ARCOSH, Unary<AreaCosine>},
      {TK_ARTANH, Unary<AreaTangent>},
      {TK_CINT, Unary<RoundToLong>},
      {TK_ROUND_PLACES, Binary<RoundToPlaces>},
      {TK_APPROX_EQ_DOUBLE, Binary<NearlyEqual>},
  });
}

void InstallFunctionsOfLongs(HandlerTable& table) {
  // The template argument sets both the width and the sign of the result. Rotating 0x4000 left by
  // one as int16_t gives -32768, while 0x40 as uint8_t gives 128. Likewise BoundTo<int16_t>
  // accepts -32768 to 32767 and BoundTo<uint16_t> 0 to 65535.
  table.Add({
      {TK_FACT, Unary<Factorial>},
      {TK_PERMUT, Binary<Permutations>},
      {TK_COMBIN, Binary<Combinations>},
      {TK_SCALE, Ternary<Scale>},
      {TK_BOUND, Ternary<Bound>},
      {TK_BOUNDW, Unary<BoundTo<int16_t>>},
      {TK_BOUNDC, Unary<BoundTo<uint16_t>>},
      {TK_BOUNDB, Unary<BoundTo<uint8_t>>},
      {TK_EQV, Binary<EqvLong>},
      {TK_IMP, Binary<ImpLong>},
      {TK_MAKELONG, Binary<JoinHalves>},
      {TK_SWAP_HALVES, Unary<SwapHalves>},
      {TK_ROL, Binary<RotateLeft<int32_t>>},
      {TK_ROR, Binary<RotateRight<int32_t>>},
      {TK_SHL_WORD, Binary<ShiftLeft<int16_t>>},
      {TK_SHR_WORD, Binary<ShiftRight<int16_t>>},
      {TK_ROL_WORD, Binary<RotateLeft<int16_t>>},
      {TK_ROR_WORD, Binary<RotateRight<int16_t>>},
      {TK_SHL_BYTE, Binary<ShiftLeft<uint8_t>>},
      {TK_SHR_BYTE, Binary<ShiftRight<uint8_t>>},
      {TK_ROL_BYTE, Binary<RotateLeft<uint8_t>>},
      {TK_ROR_BYTE, Binary<RotateRight<uint8_t>>},
  });
}

}  // namespace

void InstallNumberHandlers(HandlerTable& table) {
  InstallFunctionsOfDoubles(table);
  InstallFunctionsOfLongs(table);
  // These two write the globals gDefNum and gNumberChars, which keep their values until set again
  // or until ResetNumberFormat.
  table.Add({{TK_DEFNUM, Statement<SetDefNum>}, {TK_MODE, Statement<SetNumberMode>}});
}

}  // namespace zem

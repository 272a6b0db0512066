// A procedure's parameters are bound one after the other, and given back in the same order. The
// argument of one may be the very array that another parameter is named after, as in p(b(), a())
// for PROCEDURE p(VAR a(), b()). Both routines see to it that such a name stays with its parameter
// for as long as the procedure runs.

#include "strings/array_parameter.h"

#include "common/error.h"
#include "common/frames.h"
#include "strings/array.h"

namespace zem {
namespace {

/// The payload of a FrameType::ArrayBinding.
struct [[gnu::packed]] ArrayBinding {
  FarAddress parameter;
  ArrayDescriptor saved;  ///< what the parameter's name stood for outside the procedure
  FarAddress caller;
};
static_assert(sizeof(ArrayBinding) == PayloadBytes(FrameType::ArrayBinding));

/// Where the descriptor's own value lies: in a cell below this one if that still binds it.
FarAddress HomeOf(FarAddress descriptor, FarAddress cell) {
  for (FarAddress top = cell; SelectorOf(top) == SelectorOf(cell);) {
    const auto type = ReadFar<FrameType>(top - sizeof(FrameType));
    if (type <= FrameType::Return) break;
    top -= sizeof(FrameType) + PayloadBytes(type);
    if (type == FrameType::ArrayBinding && ReadFar<ArrayBinding>(top).parameter == descriptor) {
      return top + offsetof(ArrayBinding, saved);
    }
  }
  return descriptor;
}

}  // namespace

void BindArrayParameter(Cursors& cursors, FarAddress cell) {
  const ValueSlot parameter = cursors.Pop();
  const auto argumentClass = static_cast<int16_t>(cursors.PopLong());
  if (argumentClass != parameter.Detail() + kScalarClassCount) RaiseError(ERR_PARAMETER_MISMATCH);
  cursors.Drop(2);
  const auto argument = Load<ArrayDescriptor>(cursors.valueTop + 1);
  const FarAddress caller = cursors.PopAddress();
  if (caller == parameter.Address()) return;

  const auto saved = ReadFar<ArrayDescriptor>(parameter.Address());
  WriteFar<ArrayBinding>(cell, {parameter.Address(), saved, caller});
  WriteFar<FrameType>(cell + sizeof(ArrayBinding), FrameType::ArrayBinding);
  WriteFar<ArrayDescriptor>(parameter.Address(), argument);

  // The caller's name has no array meanwhile, unless it has become another parameter's.
  if (std::memcmp(FarBytes(caller), &argument, sizeof argument) == 0) WriteFar<uint16_t>(caller, 0);
}

void UnbindArrayParameter(FarAddress cell) {
  const auto binding = ReadFar<ArrayBinding>(cell);
  const auto array = ReadFar<ArrayDescriptor>(binding.parameter);
  WriteFar<ArrayDescriptor>(binding.parameter, binding.saved);
  WriteFar<ArrayDescriptor>(HomeOf(binding.caller, cell), array);
}

}  // namespace zem

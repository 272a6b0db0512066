/*
 * Splits the input into a listing for the editor and the gestures that work on it.
 */
#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"

namespace zem::fuzz {

void EnterEditor(std::string_view input) {
  const std::string_view file = input.substr(0, input.find(kGesturesFollow));
  // Without a separator, file is the whole input; std::min then keeps substr within range and
  // leaves no gestures.
  Sandbox sandbox(std::string(input.substr(std::min(file.size() + 1, input.size()))));
  sandbox.PutFile("A.LST", file);
  sandbox.RunEditor(VariantFor(input), "A.LST");
}

}  // namespace zem::fuzz

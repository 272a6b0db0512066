#include "common/name_class.h"

namespace zem {

uint32_t ValueArrayCount(NameClass nameClass) {
  return BytesLeftInBlock(ValueArrayAddress(nameClass)) >> ElementShift(nameClass);
}

void ResizeValueArray(NameClass nameClass, uint32_t count) {
  const FarAddress start = ValueArrayAddress(nameClass);
  const uint32_t bytes = count << ElementShift(nameClass);
  ResizeFixedBlock(SelectorOf(start), count == 0 ? 0 : OffsetOf(start) + bytes);
}

void ClearValueArray(NameClass nameClass) {
  const FarAddress start = ValueArrayAddress(nameClass);
  std::memset(FarBytes(start), 0, BytesLeftInBlock(start));
}

}  // namespace zem

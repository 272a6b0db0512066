#include "strings/string_space.h"

#include <bitset>
#include <string>

namespace zem {
namespace {

/// Gives a descriptor that has no block one of that length.
void PlaceBlock(FarAddress descriptor, uint32_t length) {
  if (length == 0) return BindEmptyString(descriptor);
  const uint32_t bytes = strings::BlockBytes(length);
  if (!strings::HasRoomFor(bytes)) strings::MakeRoom(bytes);
  strings::ClaimBlock(descriptor, length);
}

}  // namespace

int CountTempStrings() {
  const auto& free = strings::gAllocator.freeTemps;
  return static_cast<int>(kTempStringCount) - std::popcount(free[0]) - std::popcount(free[1]);
}

void ReleaseTempStringsExcept(std::span<const ValueSlot> keep) {
  // Slots have no tags. A number that looks like a temporary's address only keeps it for a while.
  std::bitset<kTempStringCount> named;
  for (const ValueSlot& slot : keep) {
    if (IsTempString(slot.Address())) {
      named.set((slot.Address() - strings::gTempStrings) / kStringDescriptorBytes);
    }
  }
  for (uint32_t i = 0; i < kTempStringCount; ++i) {
    if (!named[i]) ReleaseTempString(strings::gTempStrings + i * kStringDescriptorBytes);
  }
}

std::span<char> AllocString(FarAddress descriptor, size_t length) {
  strings::CheckLength(length);
  if (TextOf(descriptor).size() != length) {
    ReleaseString(descriptor);
    PlaceBlock(descriptor, static_cast<uint32_t>(length));
  }
  return {CharactersOf(descriptor).data(), length};
}

FarAddress AllocTempString(size_t length) {
  strings::CheckLength(length);
  // Room first, so that a failure leaves no temporary behind.
  const uint32_t bytes = strings::BlockBytes(static_cast<uint32_t>(length));
  if (length != 0 && !strings::HasRoomFor(bytes)) strings::MakeRoom(bytes);
  const FarAddress descriptor = strings::TakeTempDescriptor();
  PlaceBlock(descriptor, static_cast<uint32_t>(length));
  return descriptor;
}

void AssignText(FarAddress descriptor, std::string_view text) {
  strings::CheckLength(text.size());
  const std::span<char> old = CharactersOf(descriptor);
  if (old.size() == text.size()) return strings::MoveCharacters(old.data(), text);

  ReleaseString(descriptor);
  const auto length = static_cast<uint32_t>(text.size());
  if (length == 0) return;
  if (strings::HasRoomFor(strings::BlockBytes(length))) {
    strings::MoveCharacters(strings::BlockCharacters(strings::gAllocator.fill), text);
    strings::ClaimBlock(descriptor, length);
  } else {
    const std::string copy(text);  // The collector may move or overwrite the text.
    PlaceBlock(descriptor, length);
    strings::MoveCharacters(CharactersOf(descriptor).data(), copy);
  }
}

void SwapVariableDescriptors(FarAddress first, FarAddress second) {
  const FarAddress firstBlock = strings::BlockOf(first);
  const FarAddress secondBlock = strings::BlockOf(second);
  strings::MoveBlock(firstBlock, first, second);
  strings::MoveBlock(secondBlock, second, first);
}

FarAddress strings::TempStringSlowly(std::string_view text) {
  if (text.empty()) return AllocTempString(0);
  const std::string copy(text);  // The collector may move or overwrite the text.
  const FarAddress descriptor = AllocTempString(copy.size());
  MoveCharacters(CharactersOf(descriptor).data(), copy);
  return descriptor;
}

}  // namespace zem

// fuzzer --door=NAME [--seeds=FOLDER] [libFuzzer's arguments]
//
// With --seeds it only writes the door's first inputs into the folder. See scripts/fuzz.sh.

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "fuzz/doors/budget.h"
#include "fuzz/doors/doors.h"
#include "gesture_mutator.h"
#include "listing_mutator.h"
#include "platform/base/far_memory.h"
#include "seeds.h"
#include "support/paths.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace zem::fuzz {
namespace {

const Door* gDoor = nullptr;

std::string_view OptionValue(std::span<char*> arguments, std::string_view option) {
  for (const std::string_view argument : arguments) {
    if (argument.starts_with(option)) return argument.substr(option.size());
  }
  return {};
}

/// A program has a right to 2 GB of memory and to the whole disk, but filling them finds nothing.
void LimitResources() {
  constexpr uint32_t kFarBytes = 64 << 20;
  constexpr rlimit kFileBytes = {16 << 20, 16 << 20};
  const Selector spared = AllocBlock(kFarBytes);
  while (AllocBlock(0) != 0) {
  }
  FreeBlock(spared);
  setrlimit(RLIMIT_FSIZE, &kFileBytes);
  gPatience = std::chrono::milliseconds(250);
}

void Initialize(std::span<char*> arguments) {
  gDoor = std::ranges::find(kDoors, OptionValue(arguments, "--door="), &Door::name);
  if (gDoor == std::end(kDoors)) {
    std::fputs("The doors are:", stderr);
    for (const Door& door : kDoors) std::fprintf(stderr, " %s", door.name.data());
    std::fputs("\n", stderr);
    std::exit(EXIT_FAILURE);
  }
  if (const std::filesystem::path folder = OptionValue(arguments, "--seeds="); !folder.empty()) {
    int number = 0;
    for (const std::string& seed : SeedsFor(gDoor->name)) {
      test::WriteFile(folder / ("seed" + std::to_string(++number)), seed);
    }
    std::exit(EXIT_SUCCESS);
  }
  LimitResources();
}

/// Nothing if the bytes are to be mutated blindly.
std::optional<std::string> MutateKnowingly(std::string_view input, unsigned seed) {
  if (gDoor->name == "program" && seed % 16 != 0) return MutateListing(input, seed);
  if (gDoor->name == "line" && seed % 4 == 0) return MutateListing(input, seed);
  if (gDoor->name == "editor" && seed % 8 != 0) return MutateSession(input, seed);
  return std::nullopt;
}

}  // namespace
}  // namespace zem::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  zem::fuzz::Initialize({*argv, static_cast<size_t>(*argc)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zem::fuzz::gDoor->enter(zem::AsText({data, size}));
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  const auto mutant = zem::fuzz::MutateKnowingly(zem::AsText({data, size}), seed);
  if (!mutant) return LLVMFuzzerMutate(data, size, maxSize);
  return mutant->copy(reinterpret_cast<char*>(data), maxSize);
}

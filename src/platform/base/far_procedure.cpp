#include "platform/base/far_procedure.h"

#include <deque>
#include <vector>

#include "platform/base/owned_procedure.h"

namespace zem {
namespace {

/// No block lies here, so these addresses cannot be mistaken for machine code.
constexpr Selector kHostProcedureSelector = 0x10;
constexpr uint16_t kEntryBytes = 4;

MachineCodeCaller gMachineCodeCaller = nullptr;

// A deque, because a running procedure may register another.
std::deque<HostProcedure>& Procedures() {
  static std::deque<HostProcedure> procedures;
  return procedures;
}

std::vector<size_t> gReleasedIndices;

}  // namespace

FarAddress RegisterFarProcedure(HostProcedure procedure) {
  size_t index = Procedures().size();
  if (gReleasedIndices.empty()) {
    Procedures().emplace_back();
  } else {
    index = gReleasedIndices.back();
    gReleasedIndices.pop_back();
  }
  Procedures()[index] = std::move(procedure);
  return MakeFar(kHostProcedureSelector, static_cast<uint16_t>(index * kEntryBytes));
}

OwnedProcedure::~OwnedProcedure() {
  const size_t index = OffsetOf(address_) / kEntryBytes;
  Procedures()[index].call = [](FarArguments) { return 0U; };
  gReleasedIndices.push_back(index);
}

const HostProcedure* FindHostProcedure(FarAddress address) {
  if (SelectorOf(address) != kHostProcedureSelector || address % kEntryBytes != 0) return nullptr;
  const size_t index = OffsetOf(address) / kEntryBytes;
  return index < Procedures().size() ? &Procedures()[index] : nullptr;
}

uint32_t CallFarProcedure(FarAddress address, FarArguments arguments) {
  if (const HostProcedure* procedure = FindHostProcedure(address)) {
    if (arguments.size() == procedure->argumentWords) return procedure->call(arguments);
    std::vector<uint16_t> fitted(arguments.begin(), arguments.end());
    fitted.resize(procedure->argumentWords);
    return procedure->call(fitted);
  }
  if (gMachineCodeCaller == nullptr || BytesLeftInBlock(address) == 0) return 0;
  return gMachineCodeCaller(address, arguments);
}

void SetMachineCodeCaller(MachineCodeCaller caller) {
  gMachineCodeCaller = caller;
}

}  // namespace zem

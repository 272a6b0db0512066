#include "fuzz/doors/budget.h"
#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "platform/base/application_exit.h"
#include "platform/base/far_buffer.h"
#include "platform/cpu/coprocessor.h"
#include "platform/cpu/machine_code.h"

namespace zem::fuzz {

void EnterMachineCode(std::string_view code) {
  constexpr uint16_t kArguments[] = {8, 0, 100};
  Sandbox sandbox(AimlessGestures(code.size()).substr(0, 30));
  sandbox.StartInterpreter(VariantFor(code));
  cpu::ResetCoprocessor();
  const FarBuffer routine = FarBuffer::OfText(code);
  // The second call finds what the first left, in the coprocessor too.
  for (int call = 0; call < 2; ++call) {
    try {
      CallFarProcedure(routine.Address(), kArguments);
    } catch (const OutOfSteps&) {
    } catch (const ApplicationExit&) {
    } catch (const MachineFault&) {
    }
  }
}

}  // namespace zem::fuzz

// PRINT USING. The format string stays on the value stack for the whole statement.

#include "runtime/handler_groups.h"
#include "runtime/print.h"
#include "runtime/using_format.h"
#include "strings/string_stack.h"

namespace zem::runtime {
namespace {

// What the format's stack slot holds during the statement. The address stays in front, where
// Address() and PopAddress() find it even after a position has been added.
struct [[gnu::packed]] FormatSlot {
  FarAddress string;
  uint16_t position;
};

UsingFormat FormatIn(const ValueSlot& slot) {
  const auto format = slot.Get<FormatSlot>();
  return {TextOf(format.string), format.position};
}

void SetPosition(ValueSlot& slot, size_t position) {
  // The address is read out of the slot before the slot is overwritten.
  slot.Set<FormatSlot>({slot.Address(), static_cast<uint16_t>(position)});
}

// format -- format
void BeginFormat(Cursors& cursors) {
  // Must run before the first item, because FormatIn reads a position that a plain string operand
  // does not have.
  SetPosition(cursors.Top(), 0);
}

// format x -- format
void PrintNumberUsing(Cursors& cursors) {
  // The number lies above the format, which is on top only once this is popped.
  const double x = cursors.PopDouble();
  UsingFormat format = FormatIn(cursors.Top());
  PrintText(format.FormatNumber(x));
  // Stored so that the next item goes on in the format where this one stopped.
  SetPosition(cursors.Top(), format.Position());
}

// format string -- format
void PrintStringUsing(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  UsingFormat format = FormatIn(cursors.Top());
  PrintText(format.FormatString(text));
  SetPosition(cursors.Top(), format.Position());
}

// format --
void EndFormat(Cursors& cursors) {
  PrintText(FormatIn(cursors.Top()).Rest());
  // The string is released last, as Rest() still needs its text.
  ReleaseTempString(cursors.PopAddress());
}

}  // namespace

void InstallPrintUsing(HandlerTable& table) {
  table.Add({
      {TK_PRINT_OFFSET0, BeginFormat},
      {TK_PRINT_USING_NUMBER, PrintNumberUsing},
      {TK_PRINT_USING_STRING, PrintStringUsing},
      {TK_PRINT_STR_FROM, EndFormat},
  });
}

}  // namespace zem::runtime

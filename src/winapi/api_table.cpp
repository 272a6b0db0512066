/*
 * Builds the constant table of system functions and calls its rows from outside the run loop. For
 * each row the macro forms a Form from the widths, the result kind and the options, and the
 * marshalling templates turn it into a handler and a list of buffer rules at compile time. A row
 * whose implementation is a null pointer gets neither. CallApiFunction gives a handler a small
 * value stack of its own, so it needs no running program.
 */
#include "winapi/api_table.h"

#include "platform/base/constants.h"
#include "platform/dos/comm.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/clipping.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/region_objects.h"
#include "platform/gdi/text.h"
#include "platform/kernel/atoms.h"
#include "platform/kernel/far_strings.h"
#include "platform/kernel/file_functions.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/task.h"
#include "platform/keyboard/code_page.h"
#include "platform/keyboard/key_layout.h"
#include "platform/sound/voices.h"
#include "platform/user/ansi_strings.h"
#include "platform/user/caret.h"
#include "platform/user/clipboard.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/cursor.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/directory_list.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/drawing.h"
#include "platform/user/hooks.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/menus/accelerators.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/rectangles.h"
#include "platform/user/resources/resources.h"
#include "platform/user/system_look.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_position.h"
#include "winapi/adapters.h"
#include "winapi/marshalling.h"

namespace zem {
namespace {

using enum SystemModule;
using winapi::Form;
using winapi::ResultKind;
using enum winapi::Access;
using enum winapi::Instead;
using winapi::BitmapBits;
using winapi::Fixed;
using winapi::LongCount;
using winapi::PolygonPoints;
using winapi::ToTheZero;
using winapi::WordCount;
using winapi::WordRange;
constexpr winapi::Extent kMeasured = {};

constexpr std::nullopt_t None = std::nullopt;
// HandlerOf and BuffersOf recognise this by its type, not its value, so that a row can do without
// an implementation.
constexpr std::nullptr_t kBuiltIn = nullptr;

template <Form kForm, auto kFunction>
constexpr std::span<const winapi::BufferRule> BuffersOf() {
  // The test must be made at compile time: the other branch deduces a signature from kFunction,
  // which a null pointer does not have.
  if constexpr (std::is_null_pointer_v<decltype(kFunction)>) {
    return {};
  } else {
    return winapi::BuffersOf<kForm>(kFunction);
  }
}

template <Form kForm, auto kFunction>
constexpr Handler HandlerOf() {
  if constexpr (std::is_null_pointer_v<decltype(kFunction)>) {
    return nullptr;
  } else {
    return winapi::CallSystemFunction<kForm, kFunction>;
  }
}

// The options after the implementation go into the Form and also supply the failure value. That
// value is widened here just as a real result would be, so a failure of -1 is stored as 65535 in a
// Word row and as -1 in an Int row.
constexpr ApiFunction kFunctions[] = {
#define ZEM_API(name, module, widths, result, ordinal, implementation, ...)      \
  {#name,                                                                        \
   module,                                                                       \
   ordinal,                                                                      \
   widths,                                                                       \
   HandlerOf<Form{widths, ResultKind::result, {__VA_ARGS__}}, implementation>(), \
   BuffersOf<Form{widths, ResultKind::result, {__VA_ARGS__}}, implementation>(), \
   winapi::Widen(static_cast<uint32_t>(winapi::Options{__VA_ARGS__}.failure),    \
                 ResultKind::result)},
#include "common/api_functions.def"
#undef ZEM_API
};

}  // namespace

std::span<const ApiFunction> ApiFunctionTable() {
  return kFunctions;
}

int32_t CallApiFunction(const ApiFunction& function, std::span<const uint32_t> arguments) {
  // A handler finds its first argument one slot above valueTop once it has dropped them all, so
  // slot 0 is only the base. The remaining slots hold up to kMostApiArguments values, and slot 1
  // also takes the result of a function without arguments.
  ValueSlot stack[1 + kMostApiArguments];
  Cursors cursors{.valueTop = stack};
  // Words are pushed as whole addresses too; the readers take the low 16 bits where the row says
  // W.
  for (const uint32_t argument : arguments) cursors.PushAddress(argument);
  function.handler(cursors);
  return cursors.PopLong();
}

}  // namespace zem

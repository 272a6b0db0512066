/*
 * Enters a handler for each table row that has one, then the three colour keywords, which are
 * marshalled like system functions though they have no row.
 */
#include "winapi/api_handlers.h"

#include "common/api_function.h"
#include "platform/gdi/palette.h"
#include "winapi/api_table.h"
#include "winapi/marshalling.h"

namespace zem {
namespace {

using winapi::CallSystemFunction;
using winapi::Form;

constexpr Form kColorOfIndex{"W", winapi::ResultKind::Long};
constexpr Form kColorOfParts{"WWW", winapi::ResultKind::Long};

}  // namespace

void InstallApiHandlers(HandlerTable& table) {
  // One index serves both tables, so their rows must stay in the same order; a mismatch would bind
  // tokens to other functions' handlers.
  for (size_t row = 0; row < ApiNameTable().size(); ++row) {
    const Handler handler = ApiFunctionTable()[row].handler;
    if (handler != nullptr) table.Add(ApiNameTable()[row].token, handler);
  }
  table.Add({
      {TK_RGB, CallSystemFunction<kColorOfParts, Rgb>},
      {TK_PALETTERGB, CallSystemFunction<kColorOfParts, PaletteRgb>},
      {TK_PALETTEINDEX, CallSystemFunction<kColorOfIndex, PaletteIndex>},
  });
}

}  // namespace zem

/*
 * Turns rows of the function table into far procedures that machine code can call with 16-bit
 * words. Rows without a module or a handler are passed over, since CallApiFunction calls the
 * handler unconditionally.
 */
#include "winapi/api_exports.h"

#include <algorithm>
#include <array>

#include "platform/base/far_procedure.h"
#include "platform/base/nesting.h"
#include "winapi/api_table.h"

namespace zem {
namespace {

uint32_t CallWithWords(const ApiFunction& function, FarArguments words) {
  // A function can be given itself as its callback.
  const Nesting nesting;
  if (nesting.IsTooDeep()) return 0;
  std::array<uint32_t, kMostApiArguments> arguments;
  auto word = words.begin();
  for (size_t i = 0; i < function.widths.size(); ++i) {
    // A long arrives high word first, so that word must be taken before the low one: widths "WL"
    // with words 5, 0x1234, 0x5678 give 5 and 0x12345678.
    const uint16_t high = function.widths[i] == 'L' ? *word++ : 0;
    arguments[i] = MakeLong(*word++, high);
  }
  return CallApiFunction(function, {arguments.data(), function.widths.size()});
}

FarAddress MakeFarProcedure(const ApiFunction& function) {
  // An L takes two words, so "WL" counts 3.
  const size_t wordCount = function.widths.size() + std::ranges::count(function.widths, 'L');
  // The lambda keeps a reference, which holds because the rows have static storage.
  return RegisterFarProcedure(
      {wordCount, [&function](FarArguments words) { return CallWithWords(function, words); }});
}

void RegisterExports() {
  for (const ApiFunction& function : ApiFunctionTable()) {
    if (!function.module || function.handler == nullptr) continue;
    RegisterSystemExport(*function.module, function.name, function.ordinal,
                         MakeFarProcedure(function));
  }
}

}  // namespace

void ExportApiFunctions() {
  RegisterSystemExportsLater(RegisterExports);
}

}  // namespace zem

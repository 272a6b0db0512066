#include "winrt/dll/dll_statements.h"

#include <array>
#include <utility>
#include <vector>

#include "common/dll_result_type.h"
#include "common/error.h"
#include "common/variable_storage.h"
#include "compiler/name_table.h"
#include "platform/kernel/modules.h"
#include "runtime/file_name.h"
#include "runtime/system/machine_calls.h"
#include "winrt/handler_groups.h"

namespace zem {
namespace {

constexpr uint32_t kDllSlots = 32;
constexpr int kMaxParameters = 31;

/// An element of the ValueArray of DLL functions. It is declared unless its first word is 0.
struct DllFunction {
  uint8_t parameterCount : 7;
  uint8_t isCOrder : 1;
  uint8_t slot : 5;
  uint8_t resultType : 3;
  int16_t ordinal;  // negative if it is bound by name
  /// A 1 is a word. The bits are in pushing order, from bit 0 for C and else from bit 31.
  uint32_t widthMask;
  FarAddress address;
  uint32_t unused;

  bool IsDeclared() const { return Load<uint16_t>(this) != 0; }
};
static_assert(sizeof(DllFunction) == ElementBytes(NameClass::DllFunction));

std::array<ModuleHandle, kDllSlots> gDllModules;

// The DLL block that is being executed.
ModuleHandle gCurrentDllModule;
uint16_t gCurrentDllSlot = 0;

/// A library that faults as it starts has not been loaded. Break still stops the program.
ModuleHandle TryToLoad(std::string_view name) {
  try {
    return LoadLibrary(name);
  } catch (const RaisedError& error) {
    if (error.code == ERR_STOPPED) throw;
    return {};
  }
}

uint16_t CheckedSlot(int32_t number) {
  if (LowWord(number) >= kDllSlots) RaiseError(ERR_DLL_NOT_FOUND);
  return LowWord(number);
}

// ENDDLL
void EndDllBlock(Cursors&) {
  gCurrentDllModule = {};
  gCurrentDllSlot = 0;
}

// DLL #slot, name$. A name too long for its room is refused, as a shortened one names another file.
void LoadDll(Cursors& cursors) {
  const std::string name = PopFileName(cursors);
  if (name.size() > winrt::kShortTextLimit) RaiseError(ERR_STRING_TOO_LONG);
  EndDllBlock(cursors);
  gCurrentDllSlot = CheckedSlot(cursors.PopLong());
  const ModuleHandle module = TryToLoad(name);
  if (module.value < kFirstModuleHandle) RaiseError(ERR_DLL_NOT_FOUND);
  gCurrentDllModule = gDllModules[gCurrentDllSlot] = module;
}

// FREEDLL slot
void FreeDll(Cursors& cursors) {
  EndDllBlock(cursors);
  const uint16_t slot = CheckedSlot(cursors.PopLong());
  ForEachElement(NameClass::DllFunction, [&](FarAddress element) {
    if (ReadFar<DllFunction>(element).slot == slot) WriteFar<uint16_t>(element, 0);
  });
  FreeLibrary(std::exchange(gDllModules[slot], {}));
}

/// GetProcAddress ignores case, so there is no need to try the name in capitals too.
FarAddress FindByName(std::string_view name) {
  const FarAddress address = GetProcAddress(gCurrentDllModule, name);
  const std::string asCCompilersWriteIt = '_' + std::string(name);
  return address != 0 ? address
                      : GetProcAddress(gCurrentDllModule, std::string_view(asCCompilersWriteIt));
}

// DECL type name(widths) [C | PASCAL] [AS ordinal]
void Declare(Cursors& cursors) {
  const uint16_t element = cursors.NextWord();
  DllFunction function{};
  function.parameterCount = cursors.NextWord();
  function.widthMask = cursors.NextOperand<uint32_t>();
  function.isCOrder = cursors.NextWord() != 0;
  function.resultType = cursors.NextWord();
  function.slot = gCurrentDllSlot;
  function.ordinal = static_cast<int16_t>(cursors.PopLong());
  if (gCurrentDllSlot == 0) RaiseError(ERR_DLL_NOT_FOUND);
  function.address = function.ordinal >= 0
                         ? GetProcAddress(gCurrentDllModule, function.ordinal)
                         : FindByName(NameOfOperand(NameClass::DllFunction, element));
  WriteFar<DllFunction>(ElementAddress(NameClass::DllFunction, element), function);
  if (function.address == 0) RaiseError(ERR_DLL_FUNCTION_UNDEFINED);
}

std::vector<uint16_t> PopArgumentWords(Cursors& cursors, const DllFunction& function) {
  const int count = function.parameterCount;
  std::vector<uint16_t> words;
  for (int i = 0; i < count; ++i) {
    const uint32_t value = cursors.Top(function.isCOrder ? i : count - 1 - i).Long();
    const bool isWord = (function.widthMask >> (function.isCOrder ? i : 31 - i) & 1) != 0;
    if (!isWord) words.push_back(HighWord(value));
    words.push_back(LowWord(value));
  }
  cursors.Drop(count);
  return words;
}

int32_t Widen(uint32_t result, DllResultType type) {
  switch (type) {
    case DllResultType::Word:
      return static_cast<int16_t>(result);
    case DllResultType::UnsignedWord:
      return static_cast<uint16_t>(result);
    case DllResultType::Byte:
      return static_cast<uint8_t>(result);
    case DllResultType::SignedByte:
      return static_cast<int8_t>(result);
    case DllResultType::Long:
      break;
  }
  return static_cast<int32_t>(result);
}

// @@name(arguments)
void CallDllFunction(Cursors& cursors) {
  const DllFunction function = NextElement<DllFunction>(cursors, NameClass::DllFunction);
  const int argumentCount = cursors.NextWord();
  if (!function.IsDeclared() || function.address == 0) RaiseError(ERR_DLL_FUNCTION_UNDEFINED);
  if (argumentCount != function.parameterCount || argumentCount > kMaxParameters) {
    RaiseError(ERR_DLL_PARAMETER);
  }
  const std::vector<uint16_t> words = PopArgumentWords(cursors, function);
  const uint32_t result = CallRoutine(cursors, function.address, words, kApplicationDataSelector);
  cursors.PushLong(Widen(result, static_cast<DllResultType>(function.resultType)));
}

}  // namespace

void InstallDllHandlers(HandlerTable& table) {
  table.Add({
      {TK_DLL, LoadDll},
      {TK_DLL_DECL, Declare},
      {TK_DLL_RESET, EndDllBlock},
      {TK_DLL_CALL, CallDllFunction},
      {TK_FREEDLL, FreeDll},
  });
}

void FreeAllDlls() {
  gCurrentDllModule = {};
  gCurrentDllSlot = 0;
  for (ModuleHandle& module : gDllModules) FreeLibrary(std::exchange(module, {}));
}

}  // namespace zem

/*
 * Keeps the table of modules and answers lookups by handle, by name and by exported address. The
 * table is made on first use, with the system's modules in front and the application behind them.
 * Exports of these modules are registered when GetProcAddress first asks one of them, while
 * libraries come in through LoadLibraryFile and go out through RemoveLibrary. A library lives by
 * its usage count: LoadLibrary raises it for one already present, and FreeModule lowers it and at
 * zero calls WEP before the removal.
 */
#include "platform/kernel/modules.h"

#include <algorithm>
#include <utility>

#include "platform/base/constants.h"
#include "platform/dos/paths.h"
#include "platform/dos/programs.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/module_table.h"

namespace zem {
namespace {

using kernel::FindModule;
using kernel::Module;
using kernel::ModulePointer;
using kernel::Modules;

/// In the order of SystemModule.
constexpr std::string_view kSystemFiles[] = {"KERNEL.EXE", "USER.EXE", "GDI.EXE", "SOUND.DRV",
                                             "KEYBOARD.DRV"};

constexpr size_t kMaxModulePath = 127;

// Null once the exports have been registered. It starts as an empty function and not as null, so
// that the kernel's own exports are registered even if no other function was set.
void (*gRegisterExports)() = [] {};

std::string_view WithoutExtension(std::string_view name) {
  return name.substr(0, name.rfind('.'));
}

ModulePointer MakeModule(uint16_t handle, const std::string& path) {
  return std::make_shared<Module>(
      Module{ModuleHandle(handle), AsciiUpper(WithoutExtension(FileNameOf(path))), path});
}

// The handle of a system module is the first selector plus its place in the list.
// RegisterSystemExport indexes the table by the same place, so these modules must stay in front
// and in order.
std::vector<ModulePointer> FirstModules() {
  std::vector<ModulePointer> modules;
  for (std::string_view file : kSystemFiles) {
    modules.push_back(MakeModule(kFirstSystemModuleSelector + modules.size(),
                                 JoinPath(WindowsDirectory(), file)));
  }
  modules.push_back(MakeModule(kApplicationInstance.value, ApplicationPath()));
  return modules;
}

// The pointer is cleared before its function runs, so a GetProcAddress from inside that function
// does not start the registration again. The first offer of a name holds, so the order of the
// three steps also decides which address wins.
void RegisterPendingExports() {
  if (gRegisterExports == nullptr) return;
  kernel::RegisterBuiltInExports();
  std::exchange(gRegisterExports, nullptr)();
  kernel::RegisterExportsBuiltOnOthers();
}

/// Without a directory, the name of a module that is there counts before any file.
ModulePointer FindLoaded(std::string_view name) {
  const std::string_view file = FileNameOf(name);
  for (const ModulePointer& module : Modules()) {
    // A system module is found whatever the extension: USER.DLL finds USER. For a library or the
    // application the extension counts: with a module FOO from FOO.DLL, both FOO and FOO.DLL
    // match, but FOO.EXE does not.
    const bool goesByName = !module->isLibrary && module->handle != kApplicationInstance;
    if (EqualsIgnoringCase(goesByName ? WithoutExtension(file) : file, module->name) ||
        EqualsIgnoringCase(file, FileNameOf(module->path))) {
      return module;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<ModulePointer>& kernel::Modules() {
  static std::vector<ModulePointer> modules = FirstModules();
  return modules;
}

ModulePointer kernel::FindModule(ModuleHandle handle) {
  for (const ModulePointer& module : Modules()) {
    if (module->handle == handle) return module;
  }
  return nullptr;
}

void RegisterSystemExport(SystemModule module, std::string_view name, uint16_t ordinal,
                          FarAddress address) {
  auto& exports = Modules()[static_cast<size_t>(module)]->exports;
  // The address that holds for the name, which is the older one if the name was there already. A
  // new ordinal thus leads to the same address as its name.
  const FarAddress first = exports.emplace(name, address).first->second;
  if (ordinal != 0) exports.emplace(ordinal, first);
}

void RegisterSystemExportsLater(void (*registerExports)()) {
  gRegisterExports = registerExports;
}

ModuleHandle LoadLibrary(std::string_view name) {
  constexpr ModuleHandle kFileNotFound{2};
  const ModulePointer present = FindLoaded(name);
  // A library counts as present only if the name has no directory; otherwise the search goes on to
  // the file that was named. The built-in modules match either way, and their usage is not
  // counted.
  if (present && (!present->isLibrary || FileNameOf(name) == name)) {
    if (present->isLibrary) ++present->usage;
    return present->handle;
  }
  // Only the file name is looked at, so the dot in C:\A.B\FOO does not keep FOO from getting its
  // extension.
  const bool hasExtension = FileNameOf(name).find('.') != std::string_view::npos;
  const auto path = kernel::SearchFile(std::string(name) + (hasExtension ? "" : ".DLL"));
  return path ? kernel::LoadLibraryFile(*path) : kFileNotFound;
}

bool FreeModule(ModuleHandle module) {
  const ModulePointer library = FindModule(module);
  // The usage is already 0 while WEP runs, so a library that frees itself there is refused here
  // and not removed twice.
  if (!library || !library->isLibrary || library->isLoading || library->usage == 0) return false;
  if (--library->usage != 0) return false;
  try {
    const uint16_t reason = WEP_FREE_DLL;
    // WEP has to be looked up and called while the library is still in the table and its memory
    // exists. If the call throws, the library is removed all the same.
    CallFarProcedure(GetProcAddress(module, "WEP"), {&reason, 1});
  } catch (...) {
    kernel::RemoveLibrary(library);
    throw;
  }
  kernel::RemoveLibrary(library);
  return true;
}

void FreeLibrary(ModuleHandle module) {
  FreeModule(module);
}

bool IsLibrary(ModuleHandle module) {
  // Libraries lie in allocated blocks, and the table need not be made just to find none.
  return module.value >= kFirstFreeSelector && FindModule(module) != nullptr;
}

ModuleHandle GetModuleHandle(std::string_view name) {
  const ModulePointer module = FindLoaded(name);
  return module ? module->handle : ModuleHandle();
}

int GetModuleUsage(ModuleHandle module) {
  const ModulePointer found = FindModule(module);
  return found ? found->usage : 0;
}

int GetModuleFileName(ModuleHandle module, FarAddress buffer, int size) {
  const ModulePointer found = FindModule(module ? module : kApplicationInstance);
  if (!found || size <= 0) return 0;
  // One byte is kept for the closing zero: a buffer of 64 has room for 63 characters. A longer
  // path is exchanged for a form that fits, or for an empty text if there is none.
  const size_t room = std::min<size_t>(size - 1, kMaxModulePath);
  const std::string path =
      found->path.size() <= room ? found->path : FullPathWithin(found->path, room).ValueOr("");
  return CheckedWriteText(buffer, size, path);
}

FarAddress GetProcAddress(ModuleHandle module, const ResourceName& name) {
  const ModulePointer found = FindModule(module);
  if (!found) return 0;
  if (!found->isLibrary) RegisterPendingExports();
  const auto exported = found->exports.find(name);
  return exported == found->exports.end() ? 0 : exported->second;
}

FarAddress MakeProcInstance(FarAddress procedure, ModuleHandle) {
  return procedure;
}

void FreeProcInstance(FarAddress) {}

MemoryHandle GetCodeHandle(FarAddress procedure) {
  return MemoryHandle(LowWord(GlobalHandle(SelectorOf(procedure))));
}

bool GetCodeInfo(FarAddress procedure, CodeInfo& info) {
  for (const ModulePointer& module : Modules()) {
    for (const CodeInfo& segment : module->segments) {
      if (segment.handle != SelectorOf(procedure)) continue;
      info = segment;
      return true;
    }
  }
  return false;
}

int GetInstanceData(ModuleHandle instance, uint16_t offset, int bytes) {
  const auto to = CheckedBytes(MakeFar(CurrentDataSegment(), offset), bytes);
  const auto from = CheckedBytes(MakeFar(instance.value, offset), bytes);
  if (!FindModule(instance) || !from || !to) return 0;
  // The instance may own the current segment, and then both ranges are the same bytes, which
  // memcpy does not allow.
  std::memmove(to->data(), from->data(), from->size());
  return bytes;
}

}  // namespace zem

#pragma once

// Modules: the application, the five of the system, and 16-bit libraries loaded from files. A
// module's handle is its instance handle too, and the selector of its data segment if it has one.

#include <string_view>

#include "platform/base/far_procedure.h"
#include "platform/base/handles.h"
#include "platform/base/resource_name.h"
#include "platform/base/system_selectors.h"

namespace zem {

inline constexpr ModuleHandle kApplicationInstance{kApplicationDataSelector};

/// LoadLibrary, LoadModule and WinExec report an error as a number below this.
inline constexpr uint16_t kFirstModuleHandle = 32;

enum class SystemModule : uint8_t { Kernel, User, Gdi, Sound, Keyboard };

/// Offers a far procedure to GetProcAddress and to libraries. The ordinal is 0 if it has none. The
/// first offer of a name or an ordinal holds.
void RegisterSystemExport(SystemModule module, std::string_view name, uint16_t ordinal,
                          FarAddress address);

/// Has the function make its offers when an export is first asked for, which most runs never do.
void RegisterSystemExportsLater(void (*registerExports)());

/// A name without an extension gets ".DLL". One without a directory is looked for in the current
/// and the Windows directory, beside the application, and along PATH.
ModuleHandle LoadLibrary(std::string_view name);
void FreeLibrary(ModuleHandle module);
bool FreeModule(ModuleHandle module);

/// False for the application and the system's modules.
bool IsLibrary(ModuleHandle module);

/// By the module's name, or that of its file.
ModuleHandle GetModuleHandle(std::string_view name);
int GetModuleUsage(ModuleHandle module);

/// The null module is the application.
int GetModuleFileName(ModuleHandle module, FarAddress buffer, int size);

/// By name or by ordinal.
FarAddress GetProcAddress(ModuleHandle module, const ResourceName& name);

/// A callback is entered with the application's data segment anyway, so it is its own instance.
FarAddress MakeProcInstance(FarAddress procedure, ModuleHandle instance);
void FreeProcInstance(FarAddress procedure);

MemoryHandle GetCodeHandle(FarAddress procedure);

/// The entry of a library's segment table, and what the loader adds to it.
struct CodeInfo {
  uint16_t sector;
  uint16_t fileBytes;
  uint16_t flags;
  uint16_t memoryBytes;
  uint16_t handle;
  uint16_t alignmentShift;
  uint16_t reserved[2];
};
static_assert(sizeof(CodeInfo) == 16);

bool GetCodeInfo(FarAddress procedure, CodeInfo& info);

/// Copies from the instance's data segment to the same place in the current one.
int GetInstanceData(ModuleHandle instance, uint16_t offset, int bytes);

}  // namespace zem

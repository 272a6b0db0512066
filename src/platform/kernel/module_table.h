#pragma once

// What the kernel knows of each module.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/modules.h"
#include "platform/kernel/ne_file.h"

namespace zem::kernel {

struct LoadedResource {
  MemoryHandle memory;
  int loads = 0;
};

struct Module {
  ModuleHandle handle;
  std::string name;
  std::string path;
  int usage = 1;
  std::map<ResourceName, FarAddress> exports;

  // The rest is for libraries.
  bool isLibrary = false;
  bool isLoading = false;
  std::string file;
  std::vector<CodeInfo> segments;
  std::vector<ModuleHandle> imports;
  std::vector<NeResource> resources;
  std::map<size_t, LoadedResource> loadedResources;
  std::map<ResourceName, FarAddress> resourceHandlers;
};

/// Shared, because a library's code can free the library while the kernel is working on it.
using ModulePointer = std::shared_ptr<Module>;

std::vector<ModulePointer>& Modules();
ModulePointer FindModule(ModuleHandle handle);

/// Returns the handle or an error number, as LoadLibrary does.
ModuleHandle LoadLibraryFile(const std::string& path);

/// Takes the library out of the table, and frees its memory and the libraries that it uses.
void RemoveLibrary(const ModulePointer& library);

/// The exports that are constants or machine code.
void RegisterBuiltInExports();
void RegisterExportsBuiltOnOthers();

/// The first place where the file exists: as named, or if the name has no directory, in the
/// Windows directory, beside the application or along PATH.
std::optional<std::string> SearchFile(std::string_view name);

}  // namespace zem::kernel

#pragma once

// The 16-bit "new executable" file format.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/resource_name.h"

namespace zem::kernel {

/// Segments are numbered from 1.
struct NeAddress {
  static constexpr uint8_t kConstant = 0xFE;  // No segment: the offset is a plain number.

  uint8_t segment = 0;
  uint16_t offset = 0;
};

struct NeEntry {
  uint16_t ordinal;
  NeAddress address;
  bool isExported;
};

struct NeRelocation {
  enum class Field : uint8_t { LowByte = 0, Selector = 2, FarAddress = 3, Offset = 5 };

  Field field;
  bool isAdditive;  // If not, the field holds the offset of the next one to be filled in.
  uint16_t offset;
  NeAddress target;                      // inside the library, or else
  uint16_t importedModule = 0;           // an index into NeFile::importedModules
  std::optional<ResourceName> imported;  // and what that module exports
  // 1 to 6 for a call of the coprocessor emulator, which becomes the instruction it stands for; the
  // other fields then do not count.
  uint8_t coprocessorFixup = 0;
};

struct NeSegment {
  uint16_t sector;
  uint16_t flags;
  uint32_t memoryBytes;
  std::string bytes;
  std::vector<NeRelocation> relocations;
};

struct NeResource {
  ResourceName type;
  ResourceName name;
  uint32_t offset;
  uint32_t bytes;
};

struct NeName {
  std::string text;
  uint16_t ordinal;
};

/// Every segment number in it is that of one of its segments, and every resource lies in the file.
struct NeFile {
  std::string moduleName;
  bool isLibrary = false;
  uint16_t alignmentShift = 0;
  uint8_t dataSegment = 0;  // 0 if there is none
  uint16_t heapBytes = 0;
  NeAddress start;
  std::vector<NeSegment> segments;
  std::vector<NeEntry> entries;  // by ascending ordinal
  std::vector<NeName> names;
  std::vector<std::string> importedModules;
  std::vector<NeResource> resources;
};

/// Nothing if the file is malformed.
std::optional<NeFile> ParseNeFile(std::string_view bytes);

}  // namespace zem::kernel

// Puts a 16-bit library into far memory, binds it and starts it.

#include <algorithm>

#include "platform/base/far_buffer.h"
#include "platform/dos/files.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/module_table.h"

namespace zem::kernel {
namespace {

constexpr size_t kMaxLibraryBytes = size_t{16} << 20;
constexpr int kMaxLibrariesLoading = 16;
constexpr uint16_t kEndOfChain = 0xFFFF;

enum LoadError : uint16_t { kOutOfMemory = 0, kMissingImport = 2, kBadFile = 11, kRefused = 20 };

struct LoadFailure {
  LoadError error;
};

void Require(bool condition, LoadError error) {
  if (!condition) throw LoadFailure{error};
}

template <typename T>
void Patch(FarAddress field, uint32_t value, bool isAdditive) {
  const auto old = CheckedRead<T>(field);
  Require(old.has_value(), kBadFile);
  WriteFar<T>(field, static_cast<T>(isAdditive ? *old + value : value));
}

void Patch(FarAddress field, const NeRelocation& relocation, FarAddress target) {
  using Field = NeRelocation::Field;
  switch (relocation.field) {
    case Field::LowByte:
      return Patch<uint8_t>(field, target, relocation.isAdditive);
    case Field::Offset:
      return Patch<uint16_t>(field, target, relocation.isAdditive);
    case Field::Selector:
      return Patch<Selector>(field, SelectorOf(target), false);
    case Field::FarAddress:
      Patch<uint16_t>(field, target, relocation.isAdditive);
      return Patch<Selector>(field + sizeof(uint16_t), SelectorOf(target), false);
  }
}

/// A call of the coprocessor emulator becomes the instruction that it stands for, as on a machine
/// with a coprocessor: INT 34h to 3Bh are WAIT and an escape opcode, INT 3Ch a WAIT, a segment
/// prefix and an escape that carries the segment in its top two bits, and INT 3Dh a WAIT.
void FixCoprocessorCall(FarAddress field, uint8_t kind) {
  struct Difference {
    uint16_t word;   // at the field
    uint8_t escape;  // two bytes on
  };
  constexpr Difference kDifferences[] = {
      {0xFE32, 0x40},  // with a DS prefix
      {0x0632, 0x80},  // SS
      {0x0E32, 0xC0},  // CS
      {0x1632, 0x00},  // ES
      {0x5C32, 0x00},  // without a prefix
      {0xA23D, 0x00},  // WAIT, after a NOP
  };
  const Difference difference = kDifferences[kind - 1];
  Require(OffsetOf(field) + 3u <= kSegmentBytes, kBadFile);
  Patch<uint16_t>(field, -difference.word, true);
  if (difference.escape != 0) Patch<uint8_t>(field + 2, -difference.escape, true);
}

class Loader {
 public:
  Loader(const NeFile& file, ModulePointer library) : file_(file), library_(std::move(library)) {}

  ModuleHandle Load() {
    library_->isLoading = true;
    Modules().push_back(library_);
    PlaceSegments();
    library_->handle = ModuleHandle(file_.dataSegment != 0 ? DataSelector() : AllocBlock(0));
    Require(library_->handle.value != 0, kOutOfMemory);
    // Exports come before imports, since two libraries may use each other.
    PublishExports();
    LoadImportedModules();
    for (size_t index = 0; index < file_.segments.size(); ++index) Relocate(index);
    for (const NeEntry& entry : file_.entries) {
      if (entry.isExported && file_.dataSegment != 0) SupplyDataSegment(AddressOf(entry.address));
    }
    Require(file_.start.segment == 0 || Start(), kRefused);
    library_->isLoading = false;
    return library_->handle;
  }

 private:
  FarAddress AddressOf(NeAddress address) const {
    if (address.segment == NeAddress::kConstant) return MakeLong(address.offset, 0xFFFF);
    return MakeFar(library_->segments[address.segment - 1].handle, address.offset);
  }

  Selector DataSelector() const {
    return file_.dataSegment == 0 ? 0 : SelectorOf(AddressOf({file_.dataSegment}));
  }

  void PlaceSegments() {
    for (const NeSegment& segment : file_.segments) {
      const bool hasHeap = library_->segments.size() + 1 == file_.dataSegment;
      const uint32_t bytes = segment.memoryBytes + (hasHeap ? file_.heapBytes : 0);
      Require(bytes <= kSegmentBytes, kBadFile);
      const Selector selector = AllocBlock(bytes);
      Require(selector != 0, kOutOfMemory);
      std::copy(segment.bytes.begin(), segment.bytes.end(), FarBytes(MakeFar(selector)));
      library_->segments.push_back({segment.sector, LowWord(segment.bytes.size()), segment.flags,
                                    LowWord(bytes), selector, file_.alignmentShift});
    }
  }

  void PublishExports() {
    auto& exports = library_->exports;
    for (const NeEntry& entry : file_.entries) {
      exports.emplace(entry.ordinal, AddressOf(entry.address));
    }
    for (const NeName& name : file_.names) {
      const auto entry = exports.find(name.ordinal);
      if (entry != exports.end()) exports.emplace(std::string_view(name.text), entry->second);
    }
  }

  void LoadImportedModules() {
    for (const std::string& name : file_.importedModules) {
      // A library that is loading this one is not counted, or neither could ever be freed.
      const ModulePointer present = FindModule(GetModuleHandle(name));
      const bool isImporter = present != nullptr && present->isLoading;
      const ModuleHandle module = isImporter ? present->handle : LoadLibrary(name);
      Require(module.value >= kFirstModuleHandle, kMissingImport);
      if (!isImporter) library_->imports.push_back(module);
      imported_.push_back(module);
    }
  }

  FarAddress TargetOf(const NeRelocation& relocation) const {
    if (!relocation.imported) return AddressOf(relocation.target);
    const FarAddress target =
        GetProcAddress(imported_[relocation.importedModule], *relocation.imported);
    Require(target != 0, kMissingImport);
    return target;
  }

  void Relocate(size_t index) {
    const NeSegment& segment = file_.segments[index];
    const Selector selector = library_->segments[index].handle;
    size_t fieldsLeft = segment.memoryBytes + segment.relocations.size();  // A chain may be a ring.
    for (const NeRelocation& relocation : segment.relocations) {
      if (relocation.coprocessorFixup != 0) {
        FixCoprocessorCall(MakeFar(selector, relocation.offset), relocation.coprocessorFixup);
        continue;
      }
      const FarAddress target = TargetOf(relocation);
      const bool isChain =
          !relocation.isAdditive && relocation.field != NeRelocation::Field::LowByte;
      uint16_t offset = relocation.offset;
      do {
        Require(fieldsLeft-- != 0, kBadFile);
        const FarAddress field = MakeFar(selector, offset);
        offset = isChain ? ReadFar<uint16_t>(field) : kEndOfChain;
        Patch(field, relocation, target);
      } while (offset != kEndOfChain);
    }
  }

  /// An exported function begins by copying DS to AX, in three bytes that the loader is to replace.
  void SupplyDataSegment(FarAddress function) const {
    constexpr std::string_view kPushDsPopAx = "\x1E\x58\x90";
    constexpr std::string_view kMoveAxDs = "\x8C\xD8\x90";
    constexpr uint8_t kMoveAxConstant = 0xB8;
    const auto prolog = CheckedBytes(function, kMoveAxDs.size());
    if (!prolog || (AsText(*prolog) != kPushDsPopAx && AsText(*prolog) != kMoveAxDs)) return;
    WriteFar<uint8_t>(function, kMoveAxConstant);
    WriteFar<Selector>(function + 1, DataSelector());
  }

  /// The start routine takes its arguments in registers, so a few instructions lead into it.
  bool Start() const {
    std::string code;
    const auto emit = [&](std::string_view opcode, uint16_t operand) {
      code += std::string(opcode) + static_cast<char>(operand) + static_cast<char>(operand >> 8);
    };
    emit("\xB8", DataSelector());                      // mov ax, data segment
    emit("\x8E\xD8\xBF", library_->handle.value);      // mov ds, ax; mov di, instance
    emit("\xB9", file_.heapBytes);                     // mov cx, heap size
    emit("\x31\xF6\x8E\xC6\xEA", file_.start.offset);  // es:si = no command line; jmp far
    emit("", SelectorOf(AddressOf(file_.start)));
    const FarBuffer leadIn = FarBuffer::OfText(code);
    Require(static_cast<bool>(leadIn), kOutOfMemory);
    return LowWord(CallFarProcedure(leadIn.Address(), {})) != 0;
  }

  const NeFile& file_;
  ModulePointer library_;
  std::vector<ModuleHandle> imported_;
};

int CountLoading() {
  return static_cast<int>(std::count_if(Modules().begin(), Modules().end(),
                                        [](const ModulePointer& m) { return m->isLoading; }));
}

}  // namespace

ModuleHandle LoadLibraryFile(const std::string& path) {
  auto bytes = ReadWholeFile(path, kMaxLibraryBytes);
  if (!bytes) return ModuleHandle(DosCodeOf(bytes.Error()));
  const auto file = ParseNeFile(*bytes);
  if (!file || !file->isLibrary) return ModuleHandle(kBadFile);
  for (const ModulePointer& module : Modules()) {
    if (module->name != file->moduleName) continue;
    if (module->isLibrary) ++module->usage;
    return module->handle;
  }
  if (CountLoading() == kMaxLibrariesLoading) return ModuleHandle(kOutOfMemory);
  const auto library = std::make_shared<Module>(Module{.name = file->moduleName,
                                                       .path = path,
                                                       .isLibrary = true,
                                                       .file = std::move(*bytes),
                                                       .resources = file->resources});
  // Removing may run the code of other libraries, and so may throw: no job for a destructor.
  try {
    return Loader(*file, library).Load();
  } catch (const LoadFailure& failure) {
    RemoveLibrary(library);
    return ModuleHandle(failure.error);
  } catch (...) {
    RemoveLibrary(library);
    throw;
  }
}

void RemoveLibrary(const ModulePointer& library) {
  if (std::erase(Modules(), library) == 0) return;
  for (const auto& [index, resource] : library->loadedResources) GlobalFree(resource.memory);
  for (const CodeInfo& segment : library->segments) {
    ForgetLocalHeap(segment.handle);
    FreeBlock(segment.handle);
  }
  FreeBlock(library->handle.value);
  for (ModuleHandle imported : library->imports) FreeLibrary(imported);
}

}  // namespace zem::kernel

/*
 * Holds metafiles as blocks of bytes and records, loads, copies and plays them. Whether the bytes
 * come from a finished recording, a file, a memory block or another metafile, they pass through
 * Adopt, which registers them only if IsWellFormed accepts them. EnumMetaFile relies on that when
 * it loads the header and walks the records. PlayMetaFile is an enumeration that executes the
 * records between a SaveDC and a RestoreDC.
 */
#include "platform/gdi/metafile.h"

#include "platform/dos/files.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/recorder.h"
#include "platform/kernel/global_heap.h"

namespace zem {

using namespace gdi;

namespace {

/// A "placeable" metafile has a header of its own in front, which begins with this number.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderBytes = 22;

struct Metafile : ObjectOfKind<Kind::Metafile> {
  /// From the header to the end record; IsWellFormed has passed them.
  std::string bytes;
};

/// Calls `visit` with each record before the end record, until it answers false. Returns whether
/// the end record was reached.
template <typename Visit>
bool ForEachRecord(std::string_view file, Visit visit) {
  // The file must hold at least a header, which IsWellFormed checks before it calls this.
  std::span<const uint8_t> rest = AsBytes(file).subspan(sizeof(MetafileHeader));
  while (rest.size() >= sizeof(RecordHeader)) {
    const auto header = Load<RecordHeader>(rest.data());
    const size_t size = size_t{2} * header.words;
    // A record counts its own header, so 3 words is the least. A length of 0 would otherwise keep
    // the loop on the same record for ever.
    if (size < sizeof header || size > rest.size()) return false;
    if (header.function == kMetaEnd) return true;
    if (!visit(rest.first(size))) return false;
    rest = rest.subspan(size);
  }
  return false;
}

bool IsWellFormed(std::string_view file) {
  if (file.size() < sizeof(MetafileHeader)) return false;
  const auto header = Load<MetafileHeader>(file.data());
  return (header.type == 1 || header.type == 2) &&
         header.headerWords == MetafileHeader().headerWords &&
         header.fileWords <= (file.size() + kPlaceableHeaderBytes) / 2 &&
         ForEachRecord(file, [](auto) { return true; });
}

MetafileHandle Adopt(std::string file) {
  if (file.size() > kPlaceableHeaderBytes && Load<uint32_t>(file.data()) == kPlaceableKey) {
    file.erase(0, kPlaceableHeaderBytes);
  }
  if (!IsWellFormed(file)) return {};
  auto metafile = std::make_shared<Metafile>();
  metafile->bytes = std::move(file);
  return MetafileHandle(Register(std::move(metafile)).value);
}

MetafileHandle SaveAndAdopt(std::string file, std::string_view fileName) {
  // The file is written first, so a failure to write yields no metafile even if the bytes are
  // sound.
  if (!fileName.empty() && Failed(ReplaceFile(fileName, file))) return {};
  return Adopt(std::move(file));
}

/// Makes the file if it is missing. One that exists is left alone until the recording is complete.
bool IsWritable(std::string_view fileName) {
  const DosResult<FileHandle> file = DosOpen(fileName, FileAccess::Write, OpenAction::OpenOrCreate);
  return file && !Failed(DosClose(*file));
}

/// The objects that a metafile has made while it is played.
struct ObjectSlots {
  ~ObjectSlots() {
    // Slots that were not filled hold null handles, which DeleteObject ignores.
    for (GdiHandle object : handles) DeleteObject(object);
  }

  std::vector<GdiHandle> handles;
};

/// Keeps a metafile's RestoreDC records away from the states that were saved before it began.
bool RestoresBelow(const Dc& dc, size_t floor, std::span<const uint8_t> record) {
  RecordReader reader(record);
  // Only the low byte counts, so a RestoreDC record with another high byte is caught too.
  if ((reader.Value<RecordHeader>().function & 0xFF) != (META_RESTOREDC & 0xFF)) return false;
  const int level = reader.Int();
  // Turns the level into an index into the saved states; negative levels count from the newest.
  // With a floor of 3 and three states saved, -1 gives 2 and is held back. Once the metafile has
  // saved a fourth, -1 gives 3 and may pass. A missing argument reads as 0, gives -1 and is held
  // back.
  return (level < 0 ? std::ssize(dc.saved) + level : level - 1) < static_cast<ptrdiff_t>(floor);
}

}  // namespace

DcHandle CreateMetaFile(std::string_view fileName) {
  if (!fileName.empty() && !IsWritable(fileName)) return {};
  auto dc = std::make_shared<Dc>(DcKind::Metafile);
  dc->recorder = std::make_unique<Recorder>(fileName);
  return RegisterDc(std::move(dc));
}

MetafileHandle CloseMetaFile(DcHandle handle) {
  Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || !dc->recorder) return {};
  // Taken out first, because the recorder is still needed after the context is unregistered. The
  // context is gone even if finishing or saving fails.
  const std::unique_ptr<Recorder> recorder = std::move(dc->recorder);
  Unregister(*dc);
  std::optional<std::string> file = recorder->Finish();
  return file ? SaveAndAdopt(std::move(*file), recorder->FileName()) : MetafileHandle();
}

MetafileHandle GetMetaFile(std::string_view fileName) {
  DosResult<std::string> file = ReadWholeFile(fileName);
  return file ? Adopt(std::move(*file)) : MetafileHandle();
}

MetafileHandle CopyMetaFile(MetafileHandle handle, std::string_view fileName) {
  const Metafile* metafile = Find<Metafile>(handle);
  return metafile != nullptr ? SaveAndAdopt(metafile->bytes, fileName) : MetafileHandle();
}

bool DeleteMetaFile(MetafileHandle handle) {
  Metafile* metafile = Find<Metafile>(handle);
  if (metafile != nullptr) Unregister(*metafile);
  return metafile != nullptr;
}

MemoryHandle GetMetaFileBits(MetafileHandle handle) {
  const Metafile* metafile = Find<Metafile>(handle);
  if (metafile == nullptr) return {};
  const MemoryHandle memory = GlobalCopyOf(AsBytes(metafile->bytes));
  // Deleted only once the copy exists, so the metafile stays usable if memory runs out.
  if (memory) DeleteMetaFile(handle);
  return memory;
}

MetafileHandle SetMetaFileBits(MemoryHandle memory) {
  const MetafileHandle metafile = Adopt(std::string(AsText(GlobalBytes(memory))));
  // The metafile has its own copy of the bytes. If they are refused, the block stays with the
  // caller.
  if (metafile) GlobalFree(memory);
  return metafile;
}

bool PlayMetaFile(DcHandle handle, MetafileHandle metafile) {
  const Dc* dc = Find<Dc>(handle);
  // Without a metafile nothing is saved, so no state is left behind on the context.
  const int level = Find<Metafile>(metafile) != nullptr ? SaveDC(handle) : 0;
  if (level == 0) return false;
  bool sound = true;
  EnumMetaFile(handle, metafile,
               [&](std::span<GdiHandle> objects, std::span<const uint8_t> record) {
                 if (!RestoresBelow(*dc, level, record))
                   sound &= PlayMetaFileRecord(handle, objects, record);
                 // A record that fails does not stop the rest; it only turns the result false.
                 return true;
               });
  // Going back to the level from before playback also drops states that the metafile saved but did
  // not restore.
  RestoreDC(handle, level);
  return sound;
}

bool EnumMetaFile(DcHandle, MetafileHandle handle,
                  const std::function<bool(std::span<GdiHandle> objects,
                                           std::span<const uint8_t> record)>& visit) {
  Metafile* found = Find<Metafile>(handle);
  if (found == nullptr) return false;
  // The callback may delete the metafile.
  const std::shared_ptr<Metafile> metafile = Share(*found);
  // One table of slots serves the whole enumeration, so later records can use objects that earlier
  // ones made. They are deleted when it ends, even if `visit` stopped it early.
  ObjectSlots objects{
      std::vector<GdiHandle>(Load<MetafileHeader>(metafile->bytes.data()).objectCount)};
  return ForEachRecord(metafile->bytes, [&](std::span<const uint8_t> record) {
    return visit(objects.handles, record);
  });
}

}  // namespace zem

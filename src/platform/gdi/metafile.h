#pragma once

// Metafiles: drawing calls recorded in the 16-bit WMF format.

#include <functional>
#include <span>
#include <string_view>

#include "platform/base/handles.h"

namespace zem {

/// A DC that records into the named file, or into memory if the name is empty.
DcHandle CreateMetaFile(std::string_view fileName);
/// Ends the DC. Returns null if the file could not be written.
MetafileHandle CloseMetaFile(DcHandle dc);
/// Returns null unless the file is a whole, well-formed metafile.
MetafileHandle GetMetaFile(std::string_view fileName);
/// Into the named file, or into memory if the name is empty.
MetafileHandle CopyMetaFile(MetafileHandle metafile, std::string_view fileName);
/// The file, if there is one, stays.
bool DeleteMetaFile(MetafileHandle metafile);

// Each of these two uses up the handle that it is given.
MemoryHandle GetMetaFileBits(MetafileHandle metafile);
MetafileHandle SetMetaFileBits(MemoryHandle memory);

/// Leaves the DC's settings as they were. Plays what it can, but fails if a record is malformed.
bool PlayMetaFile(DcHandle dc, MetafileHandle metafile);

/// Calls back with the table of the objects made so far and each record's bytes, until the answer
/// is false. The objects left in the table are then deleted.
bool EnumMetaFile(DcHandle dc, MetafileHandle metafile,
                  const std::function<bool(std::span<GdiHandle> objects,
                                           std::span<const uint8_t> record)>& visit);
/// The span may go on beyond the record's end. Fails if the record is too short for its function;
/// one with an unknown function is passed over.
bool PlayMetaFileRecord(DcHandle dc, std::span<GdiHandle> objects, std::span<const uint8_t> record);

}  // namespace zem

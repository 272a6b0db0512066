// Files by name, directories and drives.

#include "platform/dos/directories.h"
#include "platform/dos/file_search.h"
#include "runtime/channels.h"
#include "runtime/date_time.h"
#include "runtime/file_name.h"
#include "runtime/handler_groups.h"
#include "runtime/print.h"

namespace zem::runtime {
namespace {

constexpr size_t kNameColumns = 15;
constexpr size_t kSizeColumns = 7;

// KILL, CHDIR, MKDIR and RMDIR
template <DosError kService(std::string_view)>
void ApplyToName(Cursors& cursors) {
  RaiseErrnoError(kService(PopFileName(cursors)));
}

// NAME old AS new. Alone among the file statements, it reports the DOS code and not an errno.
void CmdRename(Cursors& cursors) {
  const std::string newName = PopFileName(cursors);
  const DosError error = DosRename(PopFileName(cursors), newName);
  if (Failed(error)) RaiseError(static_cast<ErrorCode>(-DosCodeOf(error)));
}

/// A listing also takes back FSETDTA.
std::vector<DirectoryEntry> PopMatches(Cursors& cursors, uint8_t attributes) {
  std::string pattern = PopFileName(cursors);
  if (pattern.empty() || pattern.ends_with(':') || pattern.ends_with('\\') ||
      pattern.ends_with('/')) {
    pattern += "*.*";
  }
  ResetDiskTransferArea();
  return ListDirectory(pattern, attributes).ValueOr({});
}

// DIR pattern
void CmdDir(Cursors& cursors) {
  for (const DirectoryEntry& entry : PopMatches(cursors, 0)) {
    PrintText(entry.name);
    PrintCrLf();
  }
}

std::string Padding(std::string_view text, size_t columns) {
  return std::string(columns - std::min(text.size(), columns), ' ');
}

// FILES pattern. Programs read the columns back, so a name that is too long is given by its alias.
void CmdFiles(Cursors& cursors) {
  for (const DirectoryEntry& entry :
       PopMatches(cursors, kReadOnlyAttribute | kDirectoryAttribute)) {
    const std::string& name = entry.name.size() < kNameColumns ? entry.name : entry.shortName;
    const std::string size = std::to_string(entry.size);
    PrintChar(entry.IsDirectory() ? '*' : ' ');
    PrintText(name + Padding(name, kNameColumns));
    PrintText(Padding(size, kSizeColumns) + size);
    // The directory entry counts seconds in twos, and so does the listing.
    const DateTime stamp =
        DateTime::Unpack(entry.modified.PackedDate(), entry.modified.PackedTime());
    PrintText(' ' + TimeText(stamp) + ' ' + DateText(stamp));
    PrintCrLf();
  }
}

// EXIST(name). It is a search like any other, and leaves the file's entry in the transfer area.
void FnExists(Cursors& cursors) {
  cursors.PushTruth(!Failed(DosFindFirst(PopFileName(cursors), 0)));
}

void PushSearchResult(Cursors& cursors, DosError error) {
  const uint32_t failure = MakeLong(static_cast<uint16_t>(DosCodeOf(error)), UINT16_MAX);
  cursors.PushLong(Failed(error) ? static_cast<int32_t>(failure) : 0);
}

// FSFIRST(pattern, attributes)
void FnFindFirst(Cursors& cursors) {
  const auto attributes = static_cast<uint8_t>(cursors.PopLong());
  PushSearchResult(cursors, DosFindFirst(PopFileName(cursors), attributes));
}

// FSNEXT()
void FnFindNext(Cursors& cursors) {
  PushSearchResult(cursors, DosFindNext());
}

// FSETDTA(address)
void FnSetTransferArea(Cursors& cursors) {
  SetDiskTransferArea(cursors.PopAddress());
  cursors.PushLong(0);
}

// FGETDTA()
void FnTransferArea(Cursors& cursors) {
  cursors.PushAddress(DiskTransferArea());
}

/// 0 is the current drive and 1 is A:. A letter's code does as well, in either case.
int PopDriveNumber(Cursors& cursors) {
  return cursors.PopLong() & 0x1F;
}

// DIR$(drive)
void FnCurrentDirectory(Cursors& cursors) {
  if (!IsValidDriveNumber(PopDriveNumber(cursors))) RaiseError(ERR_DRIVE_NUMBER);
  const std::string path = CurrentDirectory();
  PushString(cursors, std::string_view(path).substr(path.find(':') + 1));
}

// DFREE(drive)
void FnDiskFree(Cursors& cursors) {
  const std::optional<DiskSpace> space = DosDiskSpace(PopDriveNumber(cursors));
  cursors.PushLong(space ? static_cast<int32_t>(space->FreeBytes()) : 0);
}

// CHDRIVE drive. C: is the only one, and DOS ignores the choice of a drive that is not there.
void CmdChangeDrive(Cursors& cursors) {
  cursors.Drop();
}

}  // namespace

void InstallDirectoryStatements(HandlerTable& table) {
  table.Add({
      {TK_KILL, ApplyToName<DosDelete>},
      {TK_CHDIR, ApplyToName<DosChangeDirectory>},
      {TK_MKDIR, ApplyToName<DosMakeDirectory>},
      {TK_RMDIR, ApplyToName<DosRemoveDirectory>},
      {TK_NAME, CmdRename},
      {TK_DIR, CmdDir},
      {TK_FILES, CmdFiles},
      {TK_EXIST, FnExists},
      {TK_FSFIRST, FnFindFirst},
      {TK_FSNEXT, FnFindNext},
      {TK_FSETDTA, FnSetTransferArea},
      {TK_FGETDTA, FnTransferArea},
      {TK_DIR_STR, FnCurrentDirectory},
      {TK_DFREE, FnDiskFree},
      {TK_CHDRIVE, CmdChangeDrive},
  });
}

}  // namespace zem::runtime

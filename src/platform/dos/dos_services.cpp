/*
 * Carries out the DOS services that a program asks for through registers. CallDos offers a call
 * first to CallInfallible and, if that does not know the function, to CallFallible. The functions
 * behind them take their arguments from the registers, go through checked access for the caller's
 * memory, and put results back into registers. The fallible ones just return a DosError, and
 * CallDos turns it into the carry flag, AX and the remembered error. The last error and the last
 * program's return code outlive a call, for later calls to ask about.
 */
#include "platform/dos/dos_services.h"

#include <algorithm>

#include "platform/dos/directories.h"
#include "platform/dos/file_search.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/dos/programs.h"

namespace zem {
namespace {

/// The functions of INT 21h, by their number in AH.
enum class Service : uint8_t {
  FlushBuffers = 0x0D,
  SelectDrive = 0x0E,
  GetDrive = 0x19,
  SetTransferArea = 0x1A,
  GetDate = 0x2A,
  SetDate = 0x2B,
  GetTime = 0x2C,
  SetTime = 0x2D,
  GetTransferArea = 0x2F,
  GetVersion = 0x30,
  GetDiskSpace = 0x36,
  MakeDirectory = 0x39,
  RemoveDirectory = 0x3A,
  ChangeDirectory = 0x3B,
  Create = 0x3C,
  Open = 0x3D,
  Close = 0x3E,
  Read = 0x3F,
  Write = 0x40,
  Delete = 0x41,
  Seek = 0x42,
  Attributes = 0x43,
  DeviceControl = 0x44,
  Duplicate = 0x45,
  GetDirectory = 0x47,
  Execute = 0x4B,
  GetReturnCode = 0x4D,
  FindFirst = 0x4E,
  FindNext = 0x4F,
  GetProcess = 0x51,
  Rename = 0x56,
  FileTime = 0x57,
  GetLastError = 0x59,
  CreateNew = 0x5B,
  GetSegmentPrefix = 0x62,
  SetHandleCount = 0x67,
  Commit = 0x68,
};

// The major version is in the low byte, which becomes AL, and the minor version in AH.
constexpr uint16_t kVersion = 0x0005;  // 5.0
constexpr uint8_t kRefused = 0xFF;
// SelectDrive returns this for any drive asked for. It is no count of usable drives, as
// IsValidDriveNumber accepts just 0 and 3.
constexpr uint8_t kDriveLetters = 5;
constexpr size_t kDirectoryBufferBytes = 64;
// The length of "C:\", which GetDirectory leaves out of its answer.
constexpr size_t kDriveAndBackslash = 3;

// Set by a failed call and not cleared by a successful one, so GetLastError can be asked later.
DosError gLastError = DosError::None;
uint16_t gReturnCode = 0;

FarAddress At(Register segment, Register offset) {
  return MakeFar(segment.Word(), offset.Word());
}

/// Empty, which is no path, if the address is bad.
std::string_view PathAt(Register segment, Register offset) {
  return CheckedText(At(segment, offset)).value_or("");
}

template <typename T>
DosError IntoRegister(Register& target, const DosResult<T>& result) {
  if (result) target.SetWord(*result);
  return result.Error();
}

void GetDate(Registers& registers) {
  const DateTime now = DosNow();
  registers.cx.SetWord(now.year);
  // The month goes to DH and the day to DL: 24 December is 12 << 8 | 24 = 0x0C18.
  registers.dx.SetWord(now.month << 8 | now.day);
  registers.ax.SetLow(now.weekday);
}

void GetTime(Registers& registers) {
  const DateTime now = DosNow();
  registers.cx.SetWord(now.hour << 8 | now.minute);
  // Seconds go to DH and hundredths to DL, as hours and minutes go to CH and CL.
  registers.dx.SetWord(now.second << 8 | now.hundredths);
}

void GetDiskSpace(Registers& registers) {
  const auto space = DosDiskSpace(registers.dx.Low());
  // 0xFFFF in AX is how this function reports a bad drive, as it does not use the carry flag. The
  // other registers then stay as they were.
  registers.ax.SetWord(space ? space->sectorsPerCluster : 0xFFFF);
  if (!space) return;
  registers.bx.SetWord(space->freeClusters);
  registers.cx.SetWord(space->bytesPerSector);
  registers.dx.SetWord(space->totalClusters);
}

/// The old functions, which leave the carry flag alone. False if AH names none of them.
bool CallInfallible(Registers& registers) {
  const auto answer = [&](bool accepted) { registers.ax.SetLow(accepted ? 0 : kRefused); };
  switch (static_cast<Service>(registers.ax.High())) {
    case Service::FlushBuffers:
      // DosWrite passes its bytes straight to the host, so there is no buffer here to flush.
      break;
    case Service::SelectDrive:
      registers.ax.SetLow(kDriveLetters);
      break;
    case Service::GetDrive:
      registers.ax.SetLow(kCurrentDrive);
      break;
    case Service::SetTransferArea:
      SetDiskTransferArea(At(registers.ds, registers.dx));
      break;
    case Service::GetDate:
      GetDate(registers);
      break;
    case Service::SetDate:
      answer(DosSetDate(registers.cx.Word(), registers.dx.High(), registers.dx.Low()));
      break;
    case Service::GetTime:
      GetTime(registers);
      break;
    case Service::SetTime:
      answer(DosSetTime(registers.cx.High(), registers.cx.Low(), registers.dx.High(),
                        registers.dx.Low()));
      break;
    case Service::GetTransferArea:
      registers.es.SetWord(SelectorOf(DiskTransferArea()));
      registers.bx.SetWord(OffsetOf(DiskTransferArea()));
      break;
    case Service::GetVersion:
      registers.ax.SetWord(kVersion);
      registers.bx.SetWord(0);
      registers.cx.SetWord(0);
      break;
    case Service::GetDiskSpace:
      GetDiskSpace(registers);
      break;
    case Service::GetReturnCode:
      // The code can be fetched once; a second call gets 0.
      registers.ax.SetWord(std::exchange(gReturnCode, 0));
      break;
    case Service::GetProcess:
    case Service::GetSegmentPrefix:
      registers.bx.SetWord(ProgramSegmentPrefix());
      break;
    case Service::GetLastError:
      registers.ax.SetWord(DosCodeOf(gLastError));
      break;
    default:
      return false;
  }
  return true;
}

DosError Create(Registers& registers, OpenAction action) {
  const std::string_view path = PathAt(registers.ds, registers.dx);
  const DosError error = IntoRegister(registers.ax, DosOpen(path, FileAccess::ReadWrite, action));
  // The attribute must come after opening. The host checks permissions when a file is opened, so
  // the new handle can still write to a file that is now read-only. A failure to set the attribute
  // does not fail the call.
  if (!Failed(error) && (registers.cx.Low() & kReadOnlyAttribute) != 0) {
    DosSetAttributes(path, kReadOnlyAttribute);
  }
  return error;
}

DosError Open(Registers& registers) {
  constexpr uint8_t kAccessMask = 7;  // The other bits are about sharing.
  // AL = 0x42 gives 0x42 & 7 = 2. Values above ReadWrite must be refused, because HostFlags uses
  // the access as an index into a table.
  const auto access = static_cast<FileAccess>(registers.ax.Low() & kAccessMask);
  if (access > FileAccess::ReadWrite) return DosError::InvalidArgument;
  return IntoRegister(registers.ax, DosOpen(PathAt(registers.ds, registers.dx), access));
}

DosError Read(Registers& registers) {
  // The whole range of CX bytes is checked before any input is taken, so a bad buffer does not
  // move the file position.
  const auto buffer = CheckedBytes(At(registers.ds, registers.dx), registers.cx.Word());
  return buffer ? IntoRegister(registers.ax, DosRead(registers.bx.Word(), *buffer))
                : DosError::AccessDenied;
}

DosError Write(Registers& registers) {
  const auto bytes = CheckedBytes(At(registers.ds, registers.dx), registers.cx.Word());
  if (!bytes) return DosError::AccessDenied;
  // DosWrite either writes everything or fails, so the count can be set beforehand; on failure
  // CallDos replaces it with the error code.
  registers.ax.SetWord(registers.cx.Word());
  // In DOS, writing zero bytes sets the file's length to the current position.
  return bytes->empty() ? DosTruncate(registers.bx.Word()) : DosWrite(registers.bx.Word(), *bytes);
}

DosError Seek(Registers& registers) {
  const auto origin = static_cast<SeekOrigin>(registers.ax.Low());
  if (origin > SeekOrigin::End) return DosError::InvalidFunction;
  // CX is the high half and the offset is signed: CX = 0xFFFF with DX = 0xFFF6 moves by -10.
  const auto offset = static_cast<int32_t>(MakeLong(registers.dx.Word(), registers.cx.Word()));
  const auto position = DosSeek(registers.bx.Word(), offset, origin);
  if (position) registers.SetLongResult(static_cast<uint32_t>(*position));
  return position.Error();
}

DosError Attributes(Registers& registers) {
  switch (registers.ax.Low()) {
    case 0:
      // The attributes are returned in CX, not in AX as with most results.
      return IntoRegister(registers.cx, DosGetAttributes(PathAt(registers.ds, registers.dx)));
    case 1:
      return DosSetAttributes(PathAt(registers.ds, registers.dx), registers.cx.Low());
    default:
      return DosError::InvalidFunction;
  }
}

DosError DeviceInformation(Registers& registers) {
  constexpr uint16_t kIsDevice = 0x80;
  if (registers.ax.Low() != 0) return DosError::InvalidFunction;
  // The time itself is not wanted. Asking for it fails if the handle is not open, which
  // IsDeviceHandle could not tell from a file.
  if (!DosGetFileTime(registers.bx.Word())) return DosError::InvalidHandle;
  // For a file the device bit is clear and the low bits hold the drive number, here 2 for C:.
  registers.dx.SetWord(IsDeviceHandle(registers.bx.Word()) ? kIsDevice : kCurrentDrive);
  return DosError::None;
}

DosError GetDirectory(Registers& registers) {
  if (!IsValidDriveNumber(registers.dx.Low())) return DosError::InvalidDrive;
  const FarAddress buffer = At(registers.ds, registers.si);
  const auto room = std::min<uint32_t>(kDirectoryBufferBytes, BytesLeftInBlock(buffer));
  // With a room of 64 the limit is 64 + 3 - 1 = 66 characters: 3 that are cut off, and 63 that
  // leave a byte for the closing zero. A smaller memory block lowers the limit accordingly.
  const auto path = FullPathWithin(".", room + kDriveAndBackslash - 1);
  if (path) CheckedWriteText(buffer, room, path->substr(kDriveAndBackslash));
  return path.Error();
}

DosError FileTime(Registers& registers) {
  if (registers.ax.Low() > 1) return DosError::InvalidFunction;
  if (registers.ax.Low() == 1) {
    // Unpack takes the date first, so DX comes before CX.
    return DosSetFileTime(registers.bx.Word(),
                          DateTime::Unpack(registers.dx.Word(), registers.cx.Word()));
  }
  const auto time = DosGetFileTime(registers.bx.Word());
  if (!time) return time.Error();
  registers.cx.SetWord(time->PackedTime());
  registers.dx.SetWord(time->PackedDate());
  return DosError::None;
}

/// ES:BX is an environment selector and the address of the command tail.
DosError Execute(Registers& registers, const std::function<bool()>& goOn) {
  if (registers.ax.Low() != 0) return DosError::InvalidFunction;
  // The address of the tail lies behind the environment selector in the block, hence the offset.
  const FarAddress tail =
      CheckedRead<FarAddress>(At(registers.es, registers.bx) + sizeof(Selector)).value_or(0);
  // The tail starts with its length: a byte of 2 followed by "/C" gives the two characters from
  // tail + 1.
  const auto characters = CheckedBytes(tail + 1, CheckedRead<uint8_t>(tail).value_or(0));
  if (!characters) return DosError::InvalidArgument;
  const auto code = RunHostProgram(PathAt(registers.ds, registers.dx), AsText(*characters), goOn);
  // A program that could not be run sets 0, so that GetReturnCode does not repeat the code of an
  // earlier one.
  gReturnCode = code.ValueOr(0);
  return code.Error();
}

// A successful search has 0 in AX. On failure CallDos overwrites it with the error code.
DosError Searched(Registers& registers, DosError error) {
  registers.ax.SetWord(0);
  return error;
}

DosError CallFallible(Registers& registers, const std::function<bool()>& goOn) {
  switch (static_cast<Service>(registers.ax.High())) {
    case Service::MakeDirectory:
      return DosMakeDirectory(PathAt(registers.ds, registers.dx));
    case Service::RemoveDirectory:
      return DosRemoveDirectory(PathAt(registers.ds, registers.dx));
    case Service::ChangeDirectory:
      return DosChangeDirectory(PathAt(registers.ds, registers.dx));
    case Service::Create:
      return Create(registers, OpenAction::CreateOrTruncate);
    case Service::Open:
      return Open(registers);
    case Service::Close:
      return DosClose(registers.bx.Word());
    case Service::Read:
      return Read(registers);
    case Service::Write:
      return Write(registers);
    case Service::Delete:
      return DosDelete(PathAt(registers.ds, registers.dx));
    case Service::Seek:
      return Seek(registers);
    case Service::Attributes:
      return Attributes(registers);
    case Service::DeviceControl:
      return DeviceInformation(registers);
    case Service::Duplicate:
      return IntoRegister(registers.ax, DosDuplicate(registers.bx.Word()));
    case Service::GetDirectory:
      return GetDirectory(registers);
    case Service::Execute:
      return Execute(registers, goOn);
    case Service::FindFirst:
      return Searched(registers,
                      DosFindFirst(PathAt(registers.ds, registers.dx), registers.cx.Low()));
    case Service::FindNext:
      return Searched(registers, DosFindNext());
    case Service::Rename:
      return DosRename(PathAt(registers.ds, registers.dx), PathAt(registers.es, registers.di));
    case Service::FileTime:
      return FileTime(registers);
    case Service::CreateNew:
      return Create(registers, OpenAction::CreateNew);
    case Service::SetHandleCount:
      // The table of handles has a fixed size, so a request within it is granted without doing
      // anything, and a larger one is refused.
      return registers.bx.Word() <= kMaxFileHandles ? DosError::None : DosError::TooManyOpenFiles;
    case Service::Commit:
      return DosCommit(registers.bx.Word());
    default:
      return DosError::InvalidFunction;
  }
}

}  // namespace

void CallDos(Registers& registers, const std::function<bool()>& goOn) {
  // This must come first: these functions return before the carry flag is touched, and
  // CallFallible would report them as invalid.
  if (CallInfallible(registers)) return;
  const DosError error = CallFallible(registers, goOn);
  // Success has to clear the flag, or the caller would see one left over from before. AX then
  // keeps what the function put there.
  registers.SetCarry(Failed(error));
  if (!Failed(error)) return;
  gLastError = error;
  registers.ax.SetWord(DosCodeOf(error));
}

void CallNetBios(Registers& registers) {
  constexpr uint8_t kNoNetwork = 0xFB;
  // The control block has its return code behind the command byte.
  CheckedWrite(At(registers.es, registers.bx) + 1, kNoNetwork);
  // As a word this is 0x00FB, so the code is in AL and AH is 0.
  registers.ax.SetWord(kNoNetwork);
  registers.SetCarry(true);
}

}  // namespace zem

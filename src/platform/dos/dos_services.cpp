#include "platform/dos/dos_services.h"

#include <algorithm>

#include "platform/dos/directories.h"
#include "platform/dos/file_search.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/dos/programs.h"

namespace zem {
namespace {

constexpr uint16_t kVersion = 0x0005;  // 5.0
constexpr uint8_t kRefused = 0xFF;
constexpr uint8_t kDriveLetters = 5;
constexpr size_t kDirectoryBufferBytes = 64;
constexpr size_t kDriveAndBackslash = 3;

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

void GetDate(Registers& r) {
  const DateTime now = DosNow();
  r.cx.SetWord(now.year);
  r.dx.SetWord(now.month << 8 | now.day);
  r.ax.SetLow(now.weekday);
}

void GetTime(Registers& r) {
  const DateTime now = DosNow();
  r.cx.SetWord(now.hour << 8 | now.minute);
  r.dx.SetWord(now.second << 8 | now.hundredths);
}

void GetDiskSpace(Registers& r) {
  const auto space = DosDiskSpace(r.dx.Low());
  r.ax.SetWord(space ? space->sectorsPerCluster : 0xFFFF);
  if (!space) return;
  r.bx.SetWord(space->freeClusters);
  r.cx.SetWord(space->bytesPerSector);
  r.dx.SetWord(space->totalClusters);
}

/// The old functions, which leave the carry flag alone. False if AH names none of them.
bool CallInfallible(Registers& r) {
  const auto answer = [&](bool accepted) { r.ax.SetLow(accepted ? 0 : kRefused); };
  switch (r.ax.High()) {
    case 0x0D:
      break;  // flush the disk buffers
    case 0x0E:
      r.ax.SetLow(kDriveLetters);
      break;
    case 0x19:
      r.ax.SetLow(kCurrentDrive);
      break;
    case 0x1A:
      SetDiskTransferArea(At(r.ds, r.dx));
      break;
    case 0x2A:
      GetDate(r);
      break;
    case 0x2B:
      answer(DosSetDate(r.cx.Word(), r.dx.High(), r.dx.Low()));
      break;
    case 0x2C:
      GetTime(r);
      break;
    case 0x2D:
      answer(DosSetTime(r.cx.High(), r.cx.Low(), r.dx.High(), r.dx.Low()));
      break;
    case 0x2F:
      r.es.SetWord(SelectorOf(DiskTransferArea()));
      r.bx.SetWord(OffsetOf(DiskTransferArea()));
      break;
    case 0x30:
      r.ax.SetWord(kVersion);
      r.bx.SetWord(0);
      r.cx.SetWord(0);
      break;
    case 0x36:
      GetDiskSpace(r);
      break;
    case 0x4D:
      r.ax.SetWord(std::exchange(gReturnCode, 0));
      break;
    case 0x51:
    case 0x62:
      r.bx.SetWord(ProgramSegmentPrefix());
      break;
    case 0x59:
      r.ax.SetWord(DosCodeOf(gLastError));
      break;
    default:
      return false;
  }
  return true;
}

DosError Create(Registers& r, OpenAction action) {
  const std::string_view path = PathAt(r.ds, r.dx);
  const DosError error = IntoRegister(r.ax, DosOpen(path, FileAccess::ReadWrite, action));
  if (!Failed(error) && (r.cx.Low() & kReadOnlyAttribute) != 0) {
    DosSetAttributes(path, kReadOnlyAttribute);
  }
  return error;
}

DosError Open(Registers& r) {
  const auto access = static_cast<FileAccess>(r.ax.Low() & 7);
  if (access > FileAccess::ReadWrite) return DosError::InvalidArgument;
  return IntoRegister(r.ax, DosOpen(PathAt(r.ds, r.dx), access));
}

DosError Read(Registers& r) {
  const auto buffer = CheckedBytes(At(r.ds, r.dx), r.cx.Word());
  return buffer ? IntoRegister(r.ax, DosRead(r.bx.Word(), *buffer)) : DosError::AccessDenied;
}

DosError Write(Registers& r) {
  const auto bytes = CheckedBytes(At(r.ds, r.dx), r.cx.Word());
  if (!bytes) return DosError::AccessDenied;
  r.ax.SetWord(r.cx.Word());
  return bytes->empty() ? DosTruncate(r.bx.Word()) : DosWrite(r.bx.Word(), *bytes);
}

DosError Seek(Registers& r) {
  const auto origin = static_cast<SeekOrigin>(r.ax.Low());
  if (origin > SeekOrigin::End) return DosError::InvalidFunction;
  const auto offset = static_cast<int32_t>(MakeLong(r.dx.Word(), r.cx.Word()));
  const auto position = DosSeek(r.bx.Word(), offset, origin);
  if (position) r.SetLongResult(static_cast<uint32_t>(*position));
  return position.Error();
}

DosError Attributes(Registers& r) {
  switch (r.ax.Low()) {
    case 0:
      return IntoRegister(r.cx, DosGetAttributes(PathAt(r.ds, r.dx)));
    case 1:
      return DosSetAttributes(PathAt(r.ds, r.dx), r.cx.Low());
    default:
      return DosError::InvalidFunction;
  }
}

DosError DeviceInformation(Registers& r) {
  constexpr uint16_t kIsDevice = 0x80;
  if (r.ax.Low() != 0) return DosError::InvalidFunction;
  if (!DosGetFileTime(r.bx.Word())) return DosError::InvalidHandle;
  r.dx.SetWord(IsDeviceHandle(r.bx.Word()) ? kIsDevice : kCurrentDrive);
  return DosError::None;
}

DosError GetDirectory(Registers& r) {
  if (!IsValidDriveNumber(r.dx.Low())) return DosError::InvalidDrive;
  const FarAddress buffer = At(r.ds, r.si);
  const auto room = std::min<uint32_t>(kDirectoryBufferBytes, BytesLeftInBlock(buffer));
  const auto path = FullPathWithin(".", room + kDriveAndBackslash - 1);
  if (path) CheckedWriteText(buffer, room, path->substr(kDriveAndBackslash));
  return path.Error();
}

DosError FileTime(Registers& r) {
  if (r.ax.Low() > 1) return DosError::InvalidFunction;
  if (r.ax.Low() == 1) {
    return DosSetFileTime(r.bx.Word(), DateTime::Unpack(r.dx.Word(), r.cx.Word()));
  }
  const auto time = DosGetFileTime(r.bx.Word());
  if (!time) return time.Error();
  r.cx.SetWord(time->PackedTime());
  r.dx.SetWord(time->PackedDate());
  return DosError::None;
}

/// ES:BX is an environment selector and the address of the command tail.
DosError Execute(Registers& r, const std::function<bool()>& goOn) {
  if (r.ax.Low() != 0) return DosError::InvalidFunction;
  const FarAddress tail = CheckedRead<FarAddress>(At(r.es, r.bx) + sizeof(Selector)).value_or(0);
  const auto characters = CheckedBytes(tail + 1, CheckedRead<uint8_t>(tail).value_or(0));
  if (!characters) return DosError::InvalidArgument;
  const auto code = RunHostProgram(PathAt(r.ds, r.dx), AsText(*characters), goOn);
  gReturnCode = code.ValueOr(0);
  return code.Error();
}

DosError Searched(Registers& r, DosError error) {
  r.ax.SetWord(0);
  return error;
}

DosError CallFallible(Registers& r, const std::function<bool()>& goOn) {
  switch (r.ax.High()) {
    case 0x39:
      return DosMakeDirectory(PathAt(r.ds, r.dx));
    case 0x3A:
      return DosRemoveDirectory(PathAt(r.ds, r.dx));
    case 0x3B:
      return DosChangeDirectory(PathAt(r.ds, r.dx));
    case 0x3C:
      return Create(r, OpenAction::CreateOrTruncate);
    case 0x3D:
      return Open(r);
    case 0x3E:
      return DosClose(r.bx.Word());
    case 0x3F:
      return Read(r);
    case 0x40:
      return Write(r);
    case 0x41:
      return DosDelete(PathAt(r.ds, r.dx));
    case 0x42:
      return Seek(r);
    case 0x43:
      return Attributes(r);
    case 0x44:
      return DeviceInformation(r);
    case 0x45:
      return IntoRegister(r.ax, DosDuplicate(r.bx.Word()));
    case 0x47:
      return GetDirectory(r);
    case 0x4B:
      return Execute(r, goOn);
    case 0x4E:
      return Searched(r, DosFindFirst(PathAt(r.ds, r.dx), r.cx.Low()));
    case 0x4F:
      return Searched(r, DosFindNext());
    case 0x56:
      return DosRename(PathAt(r.ds, r.dx), PathAt(r.es, r.di));
    case 0x57:
      return FileTime(r);
    case 0x5B:
      return Create(r, OpenAction::CreateNew);
    case 0x67:
      return r.bx.Word() <= kMaxFileHandles ? DosError::None : DosError::TooManyOpenFiles;
    case 0x68:
      return DosCommit(r.bx.Word());
    default:
      return DosError::InvalidFunction;
  }
}

}  // namespace

void CallDos(Registers& registers, const std::function<bool()>& goOn) {
  if (CallInfallible(registers)) return;
  const DosError error = CallFallible(registers, goOn);
  registers.SetCarry(Failed(error));
  if (!Failed(error)) return;
  gLastError = error;
  registers.ax.SetWord(DosCodeOf(error));
}

void CallNetBios(Registers& registers) {
  constexpr uint8_t kNoNetwork = 0xFB;
  // The control block has its return code behind the command byte.
  CheckedWrite(At(registers.es, registers.bx) + 1, kNoNetwork);
  registers.ax.SetWord(kNoNetwork);
  registers.SetCarry(true);
}

}  // namespace zem

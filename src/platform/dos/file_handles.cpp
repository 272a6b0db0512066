// The table of DOS handles, and what can be done with one.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "platform/dos/files.h"
#include "platform/dos/host_files.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

// DOS keeps handles 0 to 4 for its standard devices, so FreeHandle starts at 5.
constexpr FileHandle kFirstFileHandle = 5;

struct OpenFileEntry {
  int descriptor = -1;
  bool isDevice = false;
};

// The handle is the index, and a negative descriptor marks a free entry. Handles 3 and 4 start
// without a descriptor.
constinit std::array<OpenFileEntry, kMaxFileHandles> gOpenFiles{
    {{STDIN_FILENO, true}, {STDOUT_FILENO, true}, {STDERR_FILENO, true}}};

/// -1, which every host call refuses, for a handle that is not open.
int DescriptorOf(FileHandle file) {
  // A confined program cannot reach the standard streams: handles 0 to 4 count as not open.
  const FileHandle first = dos::IsConfined() ? kFirstFileHandle : 0;
  return file >= first && file < kMaxFileHandles ? gOpenFiles[file].descriptor : -1;
}

// This only finds an entry and does not reserve it, so the caller must fill it before asking for
// another.
DosResult<FileHandle> FreeHandle() {
  for (FileHandle file = kFirstFileHandle; file < kMaxFileHandles; ++file) {
    if (gOpenFiles[file].descriptor < 0) return file;
  }
  return DosError::TooManyOpenFiles;
}

int HostFlags(FileAccess access, OpenAction action) {
  // Both tables are indexed by the enumerations' values and must keep the same order.
  constexpr int kAccessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  constexpr int kActionFlags[] = {0, O_CREAT, O_CREAT | O_TRUNC, O_CREAT | O_EXCL,
                                  O_CREAT | O_APPEND};
  return kAccessFlags[static_cast<int>(access)] | kActionFlags[static_cast<int>(action)] |
         O_CLOEXEC | O_NOCTTY;
}

/// The host says "bad handle" also for a good one that was opened for the other direction.
DosError TransferError(FileHandle file) {
  // This reads errno, so call it straight after the failed transfer.
  return errno == EBADF && DescriptorOf(file) >= 0 ? DosError::AccessDenied
                                                   : dos::FromHostError(errno);
}

}  // namespace

// By default these signals would end the process. When they are ignored, the write fails instead:
// a file that is too large gives EFBIG, and so DiskFull. The static initializer runs just once,
// however often this is called.
void dos::IgnoreWriteSignals() {
  [[maybe_unused]] static const bool done = [] {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
}

DosResult<FileHandle> DosOpen(std::string_view path, FileAccess access, OpenAction action) {
  const auto hostPath = HostPathOf(path);
  if (!hostPath) return hostPath.Error();
  // Looked up before opening, so that a full table does not leave a file created or emptied.
  const auto file = FreeHandle();
  if (!file) return file;
  if (dos::FailsForTest()) return DosError::AccessDenied;

  // Opening a pipe or a serial line would otherwise wait for the other end.
  const int flags = HostFlags(access, action);
  const int descriptor = open(hostPath->c_str(), flags | O_NONBLOCK, 0666);
  if (descriptor < 0) return dos::FromHostError(errno);
  // Restores blocking transfers. F_SETFL ignores the access and creation flags among these, but
  // O_APPEND must be repeated or it would be lost.
  fcntl(descriptor, F_SETFL, flags);

  struct stat status;
  // The host allows opening a directory for reading, but DOS does not.
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(descriptor);
    return DosError::AccessDenied;
  }
  gOpenFiles[*file] = {descriptor, !S_ISREG(status.st_mode)};
  return file;
}

DosError DosClose(FileHandle file) {
  const int descriptor = DescriptorOf(file);
  if (descriptor < 0) return DosError::InvalidHandle;
  if (file < kFirstFileHandle) return DosError::None;  // They belong to the whole application.
  // The entry is freed even if close reports an error, since Linux has released the descriptor by
  // then and its number may be used again.
  gOpenFiles[file] = {};
  const DosError error = dos::ErrorOfCall(close(descriptor));
  return dos::FailsForTest() ? DosError::DiskFull : error;
}

DosResult<FileHandle> DosDuplicate(FileHandle file) {
  const auto copy = FreeHandle();
  if (!copy) return copy;
  // The copy shares its file position with the original. For a handle that is not open this fails,
  // so the table is not indexed with a bad handle below.
  const int descriptor = fcntl(DescriptorOf(file), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return dos::FromHostError(errno);
  gOpenFiles[*copy] = {descriptor, gOpenFiles[file].isDevice};
  return copy;
}

DosResult<uint32_t> DosRead(FileHandle file, std::span<uint8_t> buffer) {
  const int descriptor = DescriptorOf(file);
  if (descriptor < 0) return DosError::InvalidHandle;
  if (dos::FailsForTest()) return DosError::GeneralFailure;
  // Nobody may be at the terminal that the application was started from, so don't wait for it.
  pollfd input{descriptor, POLLIN};
  // With a timeout of 0, poll returns at once. Without waiting input the caller gets 0 bytes, as
  // at the end of a file.
  if (IsDeviceHandle(file) && isatty(descriptor) && poll(&input, 1, 0) <= 0) return 0u;

  uint32_t total = 0;
  while (total < buffer.size()) {
    const ssize_t count = read(descriptor, &buffer[total], buffer.size() - total);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return TransferError(file);
    total += static_cast<uint32_t>(count);
    // A file is read until the buffer is full or the file ends. A device gets one read, as another
    // could wait for input that never comes.
    if (count == 0 || IsDeviceHandle(file)) break;
  }
  return total;
}

DosError DosWrite(FileHandle file, std::span<const uint8_t> bytes) {
  const int descriptor = DescriptorOf(file);
  if (descriptor < 0) return DosError::InvalidHandle;
  if (dos::FailsForTest()) return DosError::DiskFull;
  dos::IgnoreWriteSignals();
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return TransferError(file);
    if (count == 0) return DosError::DiskFull;
    // The host may take only part of the bytes, so the rest is offered again.
    bytes = bytes.subspan(count);
  }
  return DosError::None;
}

DosResult<int64_t> DosSeek(FileHandle file, int64_t offset, SeekOrigin origin) {
  constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const int64_t position = lseek(DescriptorOf(file), offset, kOrigins[static_cast<int>(origin)]);
  if (position < 0) return dos::FromHostError(errno);
  return position;
}

DosError DosTruncate(FileHandle file) {
  if (IsDeviceHandle(file)) return DosError::None;
  // The present position becomes the new length: at 100, a file of 300 bytes is cut to 100, and
  // one of 40 is filled up with zeros.
  const auto position = DosSeek(file, 0, SeekOrigin::Current);
  if (!position) return position.Error();
  dos::IgnoreWriteSignals();
  return dos::ErrorOfCall(ftruncate(DescriptorOf(file), *position));
}

DosError DosCommit(FileHandle file) {
  if (dos::FailsForTest()) return DosError::DiskFull;
  return IsDeviceHandle(file) ? DosError::None : dos::ErrorOfCall(fsync(DescriptorOf(file)));
}

bool IsDeviceHandle(FileHandle file) {
  // Also false for a handle that is not open, so callers go on to a host call, which then reports
  // the bad handle.
  return DescriptorOf(file) >= 0 && gOpenFiles[file].isDevice;
}

DosResult<DateTime> DosGetFileTime(FileHandle file) {
  struct stat status;
  if (fstat(DescriptorOf(file), &status) != 0) return dos::FromHostError(errno);
  return dos::FromHostTime(status.st_mtime);
}

DosError DosSetFileTime(FileHandle file, const DateTime& time) {
  if (DescriptorOf(file) < 0) return DosError::InvalidHandle;
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
  // modification time.
  const timespec times[] = {{0, UTIME_OMIT}, {dos::ToHostTime(time), 0}};
  return dos::ErrorOfCall(futimens(DescriptorOf(file), times));
}

}  // namespace zem

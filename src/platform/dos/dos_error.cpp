/*
 * Translates between host errors and DOS errors: FromHostError takes the errno of a failed host
 * call, and ErrnoOf gives the number that a DOS C library would report. Both map several values to
 * one, so a round trip can change the number: ENOTDIR becomes PathNotFound, which becomes ENOENT.
 * ErrnoOf returns the host's constants, which is right only as long as the assertion below holds.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

#include "platform/dos/host_files.h"

namespace zem {

// For these errors the host's numbers are those of the DOS C libraries.
static_assert(ENOENT == 2 && ENOEXEC == 8 && EBADF == 9 && ENOMEM == 12 && EACCES == 13 &&
              EEXIST == 17 && EXDEV == 18 && EINVAL == 22 && EMFILE == 24 && ENOSPC == 28);

// There is no default, so that a compiler can warn of an enumerator without a case.
int ErrnoOf(DosError error) {
  switch (error) {
    case DosError::None:
      return 0;
    case DosError::FileNotFound:
    case DosError::PathNotFound:
    case DosError::InvalidDrive:
    case DosError::NoMoreFiles:
      return ENOENT;
    case DosError::TooManyOpenFiles:
      return EMFILE;
    case DosError::AccessDenied:
    case DosError::CurrentDirectory:
    case DosError::GeneralFailure:
      return EACCES;
    case DosError::InvalidHandle:
      return EBADF;
    case DosError::OutOfMemory:
      return ENOMEM;
    case DosError::BadFormat:
      return ENOEXEC;
    case DosError::NotSameDevice:
      return EXDEV;
    case DosError::DiskFull:
      return ENOSPC;
    case DosError::FileExists:
      return EEXIST;
    case DosError::InvalidFunction:
    case DosError::InvalidArgument:
      break;
  }
  return EINVAL;
}

DosError dos::FromHostError(int hostError) {
  switch (hostError) {
    case ENOENT:
      return DosError::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return DosError::PathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::TooManyOpenFiles;
    case EBADF:
      return DosError::InvalidHandle;
    case ENOMEM:
      return DosError::OutOfMemory;
    case ENOEXEC:
      return DosError::BadFormat;
    case EINVAL:
    case ESPIPE:
      return DosError::InvalidArgument;
    case EXDEV:
      return DosError::NotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DosError::DiskFull;
    case EEXIST:
      return DosError::FileExists;
    case EIO:
      return DosError::GeneralFailure;
    default:
      // EACCES, EPERM, EROFS and ENOTEMPTY end here. So would 0, so call this only after a
      // failure.
      return DosError::AccessDenied;
  }
}

}  // namespace zem

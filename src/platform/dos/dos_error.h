#pragma once

#include <cstdint>
#include <utility>

namespace zem {

/// Why a DOS service failed. The values are the codes that INT 21h reports.
enum class DosError : uint8_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  OutOfMemory = 8,
  BadFormat = 11,
  InvalidArgument = 12,
  InvalidDrive = 15,
  CurrentDirectory = 16,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  GeneralFailure = 31,
  DiskFull = 39,
  FileExists = 80,
};

constexpr bool Failed(DosError error) {
  return error != DosError::None;
}

constexpr int DosCodeOf(DosError error) {
  return static_cast<int>(error);
}

/// The positive errno of a DOS C library: 2 not found, 13 no access, 28 disk full, and so on.
int ErrnoOf(DosError error);

/// A value, or the reason why there is none.
template <typename T>
class [[nodiscard]] DosResult {
 public:
  DosResult(T value) : value_(std::move(value)) {}
  DosResult(DosError error) : error_(error) {}

  explicit operator bool() const { return !Failed(error_); }
  DosError Error() const { return error_; }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

  T ValueOr(T other) const { return Failed(error_) ? other : value_; }

 private:
  T value_{};
  DosError error_ = DosError::None;
};

}  // namespace zem

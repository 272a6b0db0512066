#pragma once

#include <utility>

#include "platform/base/far_memory.h"

namespace zem {

/// A block of far memory that lives as long as this object: a work area, or the text or record
/// that a message parameter points to. If there was no room, its address is 0 and it has no bytes.
class FarBuffer {
 public:
  FarBuffer() = default;
  explicit FarBuffer(uint32_t bytes) : block_(AllocBlock(bytes)) {}
  FarBuffer(FarBuffer&& other) noexcept : block_(std::exchange(other.block_, 0)) {}
  ~FarBuffer() { FreeBlock(block_); }

  FarBuffer& operator=(FarBuffer&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }

  /// A zero-terminated copy of the text.
  static FarBuffer OfText(std::string_view text) {
    FarBuffer buffer(static_cast<uint32_t>(text.size() + 1));
    CheckedWriteText(buffer.Address(), buffer.Size(), text);
    return buffer;
  }

  template <typename T>
  static FarBuffer Of(const T& value) {
    FarBuffer buffer(sizeof value);
    CheckedWrite(buffer.Address(), value);
    return buffer;
  }

  /// Keeps the contents. On failure nothing changes.
  [[nodiscard]] bool Resize(uint32_t bytes) {
    const Selector resized = block_ == 0 ? AllocBlock(bytes) : ResizeBlock(block_, bytes);
    if (resized != 0) block_ = resized;
    return resized != 0;
  }

  explicit operator bool() const { return block_ != 0; }
  FarAddress Address() const { return MakeFar(block_); }
  uint32_t Size() const { return BytesLeftInBlock(Address()); }
  std::span<uint8_t> Bytes() const { return {FarBytes(Address()), Size()}; }
  std::string_view Text() const { return CheckedText(Address()).value_or(""); }

  template <typename T>
  T As() const {
    return CheckedRead<T>(Address()).value_or(T{});
  }

 private:
  Selector block_ = 0;
};

}  // namespace zem

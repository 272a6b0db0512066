#pragma once

// Reading a file that is held in memory and cannot be trusted. A parser states what it needs with
// RequireSound, and catches MalformedFile in one place.

#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace zem {

struct MalformedFile {};

inline void RequireSound(bool condition) {
  if (!condition) throw MalformedFile{};
}

/// The part of a file that is still to be read. Reading beyond it throws MalformedFile.
class ByteReader {
 public:
  explicit ByteReader(std::string_view file, uint64_t offset = 0) {
    RequireSound(offset <= file.size());
    rest_ = file.substr(offset);
  }

  bool AtEnd() const { return rest_.empty(); }

  /// The next bytes, which stay unread.
  std::string_view Peek(size_t count) const {
    RequireSound(count <= rest_.size());
    return rest_.substr(0, count);
  }

  std::string_view Bytes(size_t count) {
    const std::string_view bytes = Peek(count);
    rest_.remove_prefix(count);
    return bytes;
  }

  template <typename T>
  T Read() {
    return Load<T>(Bytes(sizeof(T)).data());
  }

  template <typename T>
  std::vector<T> ReadArray(size_t count) {
    std::vector<T> records(count);
    for (T& record : records) record = Read<T>();
    return records;
  }

  uint8_t Byte() { return Read<uint8_t>(); }
  uint16_t Word() { return Read<uint16_t>(); }

  /// A length byte and that many characters.
  std::string_view CountedText() { return Bytes(Byte()); }

  /// Takes the next bytes, to be read on their own.
  ByteReader Part(size_t count) { return ByteReader(Bytes(count)); }

 private:
  std::string_view rest_;
};

}  // namespace zem

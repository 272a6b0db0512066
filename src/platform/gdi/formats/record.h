#pragma once

// A metafile is a header and a row of records. A record is its length in words (32 bits), its
// function (16 bits), and the function's arguments, as a rule from the last to the first.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace zem::gdi {

#pragma pack(push, 1)
struct MetafileHeader {
  uint16_t type = 1;
  uint16_t headerWords = 9;
  uint16_t version = 0x300;
  uint32_t fileWords = 0;
  uint16_t objectCount = 0;
  uint32_t longestRecordWords = 0;
  uint16_t unused = 0;
};
static_assert(sizeof(MetafileHeader) == 18);

struct RecordHeader {
  uint32_t words = 0;
  uint16_t function = 0;
};
static_assert(sizeof(RecordHeader) == 6);
#pragma pack(pop)

// Functions that programs have no constant for.
inline constexpr int kMetaEnd = 0;
inline constexpr int kMetaExtFloodFill = 0x0548;

/// A record in the making.
class Record {
 public:
  explicit Record(int function) : function_(LowWord(function)) {}

  uint16_t Function() const { return function_; }
  const std::string& Arguments() const { return arguments_; }

  template <typename T>
  Record& Array(std::span<const T> values) {
    arguments_.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    arguments_.resize(arguments_.size() + arguments_.size() % 2);
    return *this;
  }

  template <typename T>
  Record& Value(const T& value) {
    return Array(std::span<const T>(&value, 1));
  }

  Record& Word(size_t word) { return Value(static_cast<uint16_t>(word)); }
  Record& Text(std::string_view text) { return Array(AsBytes(text)); }

  Record& Reversed(std::initializer_list<int> words) {
    std::for_each(std::rbegin(words), std::rend(words), [this](int word) { Word(word); });
    return *this;
  }

 private:
  uint16_t function_;
  std::string arguments_;
};

/// Takes a record's arguments from the front. Beyond the end it gives zeros, and remembers that.
class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> arguments) : rest_(arguments) {}

  bool Overran() const { return overran_; }
  std::span<const uint8_t> Rest() const { return rest_; }

  /// Skips the padding behind an odd number.
  std::span<const uint8_t> Bytes(size_t count) {
    overran_ |= count > rest_.size();
    const std::span<const uint8_t> bytes = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(std::min(count + count % 2, rest_.size()));
    return bytes;
  }

  template <typename T>
  T Value() {
    const std::span<const uint8_t> bytes = Bytes(sizeof(T));
    return bytes.size() == sizeof(T) ? Load<T>(bytes.data()) : T{};
  }

  int16_t Int() { return Value<int16_t>(); }
  uint16_t Word() { return Value<uint16_t>(); }

  template <typename T>
  std::vector<T> Array(size_t count) {
    const std::span<const uint8_t> bytes = Bytes(count * sizeof(T));
    std::vector<T> values(bytes.size() / sizeof(T));
    for (size_t i = 0; i < values.size(); ++i) values[i] = Load<T>(&bytes[i * sizeof(T)]);
    return values;
  }

 private:
  std::span<const uint8_t> rest_;
  bool overran_ = false;
};

}  // namespace zem::gdi

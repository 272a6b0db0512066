#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/bytes.h"

namespace zem::program_file {

/// Builds a file in memory.
class ByteWriter {
 public:
  void Text(std::string_view text) { bytes_ += text; }

  void Bytes(std::initializer_list<uint8_t> bytes) { Records(std::span(bytes)); }
  void Words(std::initializer_list<uint16_t> words) { Records(std::span(words)); }
  void Word(size_t word) { Record(static_cast<uint16_t>(word)); }

  template <typename T>
  void Record(const T& record) {
    Records(std::span(&record, 1));
  }

  template <typename T>
  void Records(std::span<T> records) {
    static_assert(std::has_unique_object_representations_v<T>);
    Text({reinterpret_cast<const char*>(records.data()), records.size_bytes()});
  }

  /// Fills up with zeros.
  void PadTo(size_t size) { bytes_.resize(size); }

  size_t Size() const { return bytes_.size(); }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace zem::program_file

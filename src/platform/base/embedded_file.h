#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zem {

/// A file that the build has put into the executable (see cmake/embed.cmake).
struct EmbeddedFile {
  std::string_view name;
  std::span<const uint8_t> bytes;

  std::string_view Text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

}  // namespace zem

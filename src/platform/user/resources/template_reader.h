/*
 * Reads numbers, byte runs and zero-terminated texts in sequence from a span that must outlive the
 * reader. All reading goes through Bytes, so callers can read several fields and check HasOverrun
 * once afterwards.
 */
#pragma once

#include <span>
#include <string>

#include "platform/base/bytes.h"

namespace zem::user {

/// Takes a binary template apart. Reading beyond its end gives zeros, and is remembered.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const uint8_t> bytes) : rest_(bytes) {}

  bool HasOverrun() const { return hasOverrun_; }
  uint8_t Peek() const { return rest_.empty() ? 0 : rest_.front(); }

  std::string Bytes(size_t count) {
    hasOverrun_ |= count > rest_.size();
    // An overrun is final: later reads fail too, even if they would fit into what is left.
    if (hasOverrun_) return {};
    std::string bytes(AsText(rest_.first(count)));
    rest_ = rest_.subspan(count);
    return bytes;
  }

  template <typename T>
  T Read() {
    const std::string bytes = Bytes(sizeof(T));
    return hasOverrun_ ? T{} : Load<T>(bytes.data());
  }

  std::string Text() {
    // Without a closing zero, find gives npos, which is more than is left and so counts as an
    // overrun.
    std::string text = Bytes(AsText(rest_).find('\0'));
    Bytes(1);
    return text;
  }

 private:
  std::span<const uint8_t> rest_;
  bool hasOverrun_ = false;
};

}  // namespace zem::user

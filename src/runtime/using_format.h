#pragma once

#include <string>
#include <string_view>

namespace zem::runtime {

/// The format string of a PRINT USING statement, of which each item takes the next field.
class UsingFormat {
 public:
  UsingFormat(std::string_view format, size_t position);

  // Each gives the literal text before the field and the item as the field lays it out. An item
  // that finds no field gets a question mark and its usual form.
  std::string FormatNumber(double x);
  std::string FormatString(std::string_view text);

  size_t Position() const { return position_; }
  std::string_view Rest() const { return format_.substr(position_); }

 private:
  /// The text up to the next of these characters that is not escaped, or else to the end.
  std::string TakeLiteral(std::string_view fieldStarters);

  std::string_view format_;
  size_t position_;
};

}  // namespace zem::runtime

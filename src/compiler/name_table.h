#pragma once

// The names of the program, one table for each class, and the default types of the initial letters.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/name_class.h"

namespace zem {

/// Names in their order of entry, unique without regard to case.
class NameTable {
 public:
  /// Program files give a table's size as 16 bits.
  static constexpr size_t kMaxBytes = 0xFFFF;

  uint16_t Count() const { return static_cast<uint16_t>(offsets_.size()); }

  /// Empty for an index beyond the table. Valid until the table changes.
  std::string_view NameAt(size_t index) const;

  std::optional<uint16_t> Find(std::string_view name) const;

  /// Adds a name of 1 to 255 characters and gives its index. Nothing if the table is full.
  std::optional<uint16_t> Append(std::string_view name);

  /// Gives a name another spelling, which may differ in case only.
  void Respell(uint16_t index, std::string_view name);

  /// The table as files hold it: each name as a length byte and its characters.
  std::span<const uint8_t> Bytes() const { return bytes_; }

  /// The size that files give: a table grows in steps of 16 bytes and always keeps a little slack.
  size_t AllocatedBytes() const { return allocatedBytes_; }

  /// Replaces the table by the first `count` names in a file's bytes; the rest of them is slack.
  /// False, and an empty table, if the bytes hold fewer names.
  [[nodiscard]] bool Load(uint16_t count, std::span<const uint8_t> bytes);

  void Clear();

 private:
  std::vector<uint8_t> bytes_;
  size_t allocatedBytes_ = 0;
  std::vector<uint16_t> offsets_;
  std::unordered_map<std::string, uint16_t> indexByUpperCase_;
};

NameTable& NameTableOf(NameClass nameClass);

/// The most names of a class that 16-bit operands can tell apart.
constexpr uint32_t MaxNameCount(NameClass nameClass) {
  return 0x10000u >> ElementShift(nameClass);
}

/// The name that an operand or a listing's reference stands for; empty if there is none.
std::string_view NameOfOperand(NameClass nameClass, uint16_t operand);

/// The scalar class of names without a suffix, by initial letter from A to Z.
using DefTypeTable = std::array<NameClass, 26>;
extern DefTypeTable gDefTypes;

/// Double for a name that does not begin with a letter.
NameClass DefaultClassOf(char initial);

/// The type suffixes, indexed by scalar class.
inline constexpr std::string_view kTypeSuffixes = "#%!&|$";

/// Empties all name tables and makes double the default type of every letter.
void ClearNames();

}  // namespace zem

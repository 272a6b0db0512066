/*
 * Keeps the names of a class in one byte vector, each behind its length byte, with a vector of
 * offsets to reach them by index and a map from upper-case spelling to index. Append is the only
 * place that adds to the three, and Load goes through it too, so they stay in step.
 */
#include "compiler/name_table.h"

#include <algorithm>

#include "platform/base/ansi_text.h"

namespace zem {
namespace {

constexpr size_t kGrowthBytes = 16;
constexpr size_t kSlackBytes = 4;

std::array<NameTable, kNameClassCount> gNameTables;

}  // namespace

DefTypeTable gDefTypes = {};

std::string_view NameTable::NameAt(size_t index) const {
  if (index >= offsets_.size()) return {};
  const uint8_t* entry = bytes_.data() + offsets_[index];
  return {reinterpret_cast<const char*>(entry + 1), entry[0]};
}

std::optional<uint16_t> NameTable::Find(std::string_view name) const {
  const auto found = indexByUpperCase_.find(AsciiUpper(name));
  if (found == indexByUpperCase_.end()) return std::nullopt;
  return found->second;
}

std::optional<uint16_t> NameTable::Append(std::string_view name) {
  // This limit also makes every offset fit into 16 bits.
  if (bytes_.size() + 1 + name.size() > kMaxBytes) return std::nullopt;
  // The first name of 5 characters gives 9, below 16, so one step is enough. One of 12 gives 16,
  // which is not below 16, so the size becomes 32.
  while (bytes_.size() + name.size() + kSlackBytes >= allocatedBytes_) {
    allocatedBytes_ += kGrowthBytes;
  }
  allocatedBytes_ = std::min(allocatedBytes_, kMaxBytes);
  const uint16_t index = Count();
  offsets_.push_back(static_cast<uint16_t>(bytes_.size()));
  bytes_.push_back(static_cast<uint8_t>(name.size()));
  bytes_.insert(bytes_.end(), name.begin(), name.end());
  indexByUpperCase_.emplace(AsciiUpper(name), index);
  return index;
}

void NameTable::Respell(uint16_t index, std::string_view name) {
  // Equal but for case means equal in length, so the copy cannot run into the next entry and the
  // key in the map stays right.
  if (name.empty() || !EqualsIgnoringCase(NameAt(index), name)) return;
  std::copy(name.begin(), name.end(), bytes_.begin() + offsets_[index] + 1);
}

// The bytes must not be this table's own, because Clear gives up its storage first.
bool NameTable::Load(uint16_t count, std::span<const uint8_t> bytes) {
  Clear();
  while (Count() < count) {
    // The length byte counts too: a name of 3 characters needs 4 bytes.
    const bool isWhole = !bytes.empty() && bytes[0] < bytes.size();
    if (!isWhole || !Append({reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]})) {
      Clear();
      return false;
    }
    bytes = bytes.subspan(1 + bytes[0]);
  }
  // The file's own size replaces the one that Append worked out: 20 bytes of names and 12 of slack
  // give 32.
  allocatedBytes_ = bytes_.size() + bytes.size();
  return true;
}

void NameTable::Clear() {
  *this = {};
}

NameTable& NameTableOf(NameClass nameClass) {
  return gNameTables[IndexOf(nameClass)];
}

std::string_view NameOfOperand(NameClass nameClass, uint16_t operand) {
  return NameTableOf(nameClass).NameAt(operand >> ElementShift(nameClass));
}

NameClass DefaultClassOf(char initial) {
  // Also keeps the index below within the 26 letters.
  if (!IsAsciiLetter(initial)) return NameClass::Float;
  const NameClass nameClass = gDefTypes[AsciiUpper(initial) - 'A'];
  // The table may have come from a damaged file.
  return IsScalar(nameClass) ? nameClass : NameClass::Float;
}

void ClearNames() {
  for (NameTable& table : gNameTables) table.Clear();
  gDefTypes.fill(NameClass::Float);
}

}  // namespace zem

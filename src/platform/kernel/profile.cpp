/*
 * Reads and writes settings, parsing the whole file anew for each call. ReadProfile looks in the
 * file and then in the built-in text, and the getters for numbers and strings build on it; a
 * string asked for without a key becomes a list made by CopyKeys. Writing edits the parsed file
 * and then replaces the one on disk.
 */
#include "platform/kernel/profile.h"

#include <algorithm>

#include "platform/base/ansi_text.h"
#include "platform/dos/files.h"
#include "platform/dos/ini_file.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

constexpr size_t kMaxProfileBytes = size_t{4} << 20;

constexpr std::string_view kBuiltInWindowsProfile = R"(
[windows]
device=PDF,PDF,FILE:
[devices]
PDF=PDF,FILE:
)";

std::string PathOf(std::string_view file) {
  return FileNameOf(file) == file ? JoinPath(WindowsDirectory(), file) : std::string(file);
}

// A file that cannot be read counts as empty, so that callers go on to the built-in values or
// their fallback.
IniFile Read(std::string_view file) {
  return IniFile(ReadWholeFile(PathOf(file), kMaxProfileBytes).ValueOr(""));
}

// The name is compared as given: WIN.INI with a directory in front has no built-in values.
IniFile BuiltIn(std::string_view file) {
  return IniFile(EqualsIgnoringCase(file, kWindowsProfile) ? kBuiltInWindowsProfile : "");
}

int CopyKeys(std::string_view section, FarAddress buffer, int size, std::string_view file) {
  std::vector<std::string> keys = Read(file).Keys(section);
  // The two lists are not merged. If the file has any key in the section, built-in keys are left
  // out of the list, though ReadProfile still finds them.
  if (keys.empty()) keys = BuiltIn(file).Keys(section);
  std::string list;
  for (const std::string& key : keys) list += key + '\0';
  const uint32_t room = std::min<uint32_t>(size, BytesLeftInBlock(buffer));
  // The keys AB and CD make a list of 6 characters, which needs a room of 7. In a room of 6 it is
  // cut to 4, a zero is added, the closing zero follows, and the result is 4. A room below 2 must
  // not get to the subtraction, which is unsigned.
  if (list.size() < room || room < 2) return CheckedWriteText(buffer, room, list);
  // A list that is cut still ends in two zeros.
  return CheckedWriteText(buffer, room, list.substr(0, room - 2) + '\0') - 1;
}

}  // namespace

std::optional<std::string> ReadProfile(std::string_view section, std::string_view key,
                                       std::string_view file) {
  const auto value = Read(file).Value(section, key);
  // A key that is in the file with an empty value still counts as found and hides the built-in
  // one.
  return value ? value : BuiltIn(file).Value(section, key);
}

uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                              std::string_view file) {
  const auto value = ReadProfile(section, key, file);
  // The fallback is for a missing key only; a value without digits gives 0.
  if (!value) return static_cast<uint16_t>(fallback);
  std::string_view digits = *value;
  const bool isNegative = digits.starts_with('-');
  if (isNegative || digits.starts_with('+')) digits.remove_prefix(1);
  uint16_t number = 0;
  for (; !digits.empty() && IsDigit(digits[0]); digits.remove_prefix(1)) {
    // Large numbers wrap at 16 bits: 70000 becomes 4464. A minus sign is applied at the end, so -5
    // is returned as 65531.
    number = static_cast<uint16_t>(number * 10 + digits[0] - '0');
  }
  return static_cast<uint16_t>(isNegative ? -number : number);
}

uint16_t GetProfileInt(std::string_view section, std::string_view key, int fallback) {
  return GetPrivateProfileInt(section, key, fallback, kWindowsProfile);
}

int GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                            std::string_view fallback, FarAddress buffer, int size,
                            std::string_view file) {
  // CopyKeys takes the size as unsigned, where a negative one would turn into a huge room.
  if (size <= 0) return 0;
  if (!key) return CopyKeys(section, buffer, size, file);
  return CheckedWriteText(buffer, size,
                          ReadProfile(section, *key, file).value_or(std::string(fallback)));
}

int GetProfileString(std::string_view section, std::optional<std::string_view> key,
                     std::string_view fallback, FarAddress buffer, int size) {
  return GetPrivateProfileString(section, key, fallback, buffer, size, kWindowsProfile);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file) {
  const std::string path = PathOf(file);
  const auto text = ReadWholeFile(path, kMaxProfileBytes);
  // A file that could not be read must not be replaced by one with only this key.
  if (!text && text.Error() != DosError::FileNotFound) return false;
  IniFile profile(*text);
  // The key is tested before the value, so without a key the whole section goes, even if a value
  // is given.
  if (!key) {
    profile.RemoveSection(section);
  } else if (!value) {
    profile.RemoveKey(section, *key);
  } else {
    profile.Set(section, *key, *value);
  }
  const std::string changed = profile.Text();
  // If the text comes out unchanged, nothing is written and the call succeeds.
  return changed == *text || !Failed(ReplaceFile(path, changed));
}

bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value) {
  return WritePrivateProfileString(section, key, value, kWindowsProfile);
}

}  // namespace zem

#pragma once

// Settings files. A file name without a directory lies in the Windows directory. Nothing is cached.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

inline constexpr std::string_view kWindowsProfile = "WIN.INI";

/// The value of a key, if there is one. WIN.INI has built-in values for what a system always has,
/// such as the default printer.
std::optional<std::string> ReadProfile(std::string_view section, std::string_view key,
                                       std::string_view file = kWindowsProfile);

/// The number that the value begins with, or 0 if it begins with none.
uint16_t GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                              std::string_view file);
uint16_t GetProfileInt(std::string_view section, std::string_view key, int fallback);

/// Returns the number of characters copied. Without a key, copies all the keys of the section, each
/// with a zero behind it, and one more zero.
int GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                            std::string_view fallback, FarAddress buffer, int size,
                            std::string_view file);
int GetProfileString(std::string_view section, std::optional<std::string_view> key,
                     std::string_view fallback, FarAddress buffer, int size);

/// Without a value, removes the key; without a key, the section.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view file);
bool WriteProfileString(std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value);

}  // namespace zem

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

/// The text of a settings file: [section] lines, each followed by key=value lines. Names are
/// compared ignoring case. Changing it keeps comments and whatever else stands there.
class IniFile {
 public:
  explicit IniFile(std::string_view text);

  /// Without blanks or a pair of quotes around it.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> Keys(std::string_view section) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  /// With CR LF after each line.
  std::string Text() const;

 private:
  struct Section {
    size_t header;
    size_t end;
  };

  std::optional<Section> FindSection(std::string_view name) const;
  std::optional<size_t> FindKey(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace zem

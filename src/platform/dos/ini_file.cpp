/*
 * Keeps a settings file as a list of lines and interprets them afresh on each call, so there is no
 * index to keep in step with the text. FindSection gives a range of lines, FindKey searches within
 * it, and the public methods read or edit the line found. Lines that are neither headers nor keys
 * are carried along untouched. Line numbers hold only until the next insertion or removal.
 */
#include "platform/dos/ini_file.h"

#include "platform/base/ansi_text.h"

namespace zem {
namespace {

constexpr char kEndOfFileMark = 0x1A;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::optional<std::string_view> SectionNameIn(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  // "[ Fonts ] x" gives "Fonts". Without a closing bracket the count becomes huge and the rest of
  // the line is the name.
  return Trim(line.substr(1, line.find(']') - 1));
}

std::optional<std::string_view> KeyIn(std::string_view line) {
  const size_t equals = line.find('=');
  // The first = divides the line, so a value may contain more of them. A line starting with a
  // semicolon is a comment even if it has one.
  if (equals == std::string_view::npos || Trim(line).starts_with(';')) return std::nullopt;
  return Trim(line.substr(0, equals));
}

/// A line break in a name or a value would start a line with a meaning of its own.
std::string OneLine(std::string_view text) {
  return std::string(text.substr(0, text.find_first_of("\r\n\x1A")));
}

}  // namespace

IniFile::IniFile(std::string_view text) {
  // The mark and whatever follows it are dropped, and Text does not bring them back.
  text = text.substr(0, text.find(kEndOfFileMark));
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack its line break, hence the limit. A break at the very end does not add
    // an empty line.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.emplace_back(line);
  }
}

std::optional<IniFile::Section> IniFile::FindSection(std::string_view name) const {
  for (size_t header = 0; header < lines_.size(); ++header) {
    const auto found = SectionNameIn(lines_[header]);
    // The first section of that name wins; a later one with the same name is not looked at.
    if (!found || !EqualsIgnoringCase(*found, Trim(name))) continue;
    size_t end = header + 1;
    while (end < lines_.size() && !SectionNameIn(lines_[end])) ++end;
    // The end is one past the last line, so trailing blanks and comments up to the next header
    // belong to the section.
    return Section{header, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  for (size_t index = range->header + 1; index < range->end; ++index) {
    const auto found = KeyIn(lines_[index]);
    if (found && EqualsIgnoringCase(*found, Trim(key))) return index;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const auto index = FindKey(section, key);
  if (!index) return std::nullopt;
  const std::string_view line = lines_[*index];
  const std::string_view value = Trim(line.substr(line.find('=') + 1));
  // Quotes must be a pair of the same kind; a single quote character alone is a value. Blanks
  // inside the pair are kept.
  const bool isQuoted =
      value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return std::string(isQuoted ? value.substr(1, value.size() - 2) : value);
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const auto range = FindSection(section);
  if (!range) return keys;
  for (size_t index = range->header + 1; index < range->end; ++index) {
    const auto key = KeyIn(lines_[index]);
    // A line such as "=5" has a key, but an empty one, and is left out.
    if (key && !key->empty()) keys.emplace_back(*key);
  }
  return keys;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (const auto index = FindKey(section, OneLine(key))) {
    std::string& line = lines_[*index];
    // Keeps the key as the file spells it, with any blanks before the =, and replaces everything
    // after it.
    line = line.substr(0, line.find('=') + 1) + OneLine(value);
    return;
  }
  size_t position = 0;
  if (const auto range = FindSection(OneLine(section))) {
    // Steps back over blank lines, so the new key joins the others and the gap before the next
    // section stays. The header is not blank, so the loop stops there at the latest.
    position = range->end;
    while (Trim(lines_[position - 1]).empty()) --position;
  } else {
    // Sets the new section apart with an empty line, unless the file is empty or already ends with
    // one.
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    lines_.push_back('[' + OneLine(Trim(section)) + ']');
    position = lines_.size();
  }
  lines_.insert(lines_.begin() + position, OneLine(Trim(key)) + '=' + OneLine(value));
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  if (const auto index = FindKey(section, key)) lines_.erase(lines_.begin() + *index);
}

void IniFile::RemoveSection(std::string_view section) {
  if (const auto range = FindSection(section)) {
    // Comments and blank lines after the header go too, up to the next header.
    lines_.erase(lines_.begin() + range->header, lines_.begin() + range->end);
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

}  // namespace zem

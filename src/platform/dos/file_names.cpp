// Single names: how a host's name is spelt in DOS, its alias, and wildcards.

#include <dirent.h>

#include <algorithm>

#include "platform/base/ansi_text.h"
#include "platform/dos/directories.h"
#include "platform/dos/host_files.h"

namespace zem {
namespace {

// Eight characters, a dot and three more. AliasOf never exceeds it: 3 + 1 + 4 for the stem, then a
// dot and up to 3.
constexpr size_t kShortNameLength = 12;

std::string LettersAndDigits(std::string_view text, size_t count) {
  std::string kept;
  for (char c : text) {
    if (kept.size() < count && (IsAsciiLetter(c) || IsDigit(c))) kept += AsciiUpper(c);
  }
  return kept;
}

/// "Long name.text" gives something like "LON~3K9Q.TEX". The middle is a hash of the whole name, so
/// an alias does not change as other files come and go.
std::string AliasOf(std::string_view hostName) {
  constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The hash runs over the raw host bytes before any case folding, so "a b" and "A b" are hashed
  // as different names. Unsigned overflow simply wraps.
  uint32_t hash = 2166136261;  // FNV-1a
  for (char c : hostName) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619;

  const size_t dot = hostName.rfind('.');
  // A dot in front is no extension: ".profile" is all stem and gives "PRO~" and four digits.
  const bool hasExtension = dot != std::string_view::npos && dot != 0;
  std::string alias = LettersAndDigits(hasExtension ? hostName.substr(0, dot) : hostName, 3) + '~';
  // Takes four base-36 digits, the lowest first.
  for (int i = 0; i < 4; ++i, hash /= kDigits.size()) alias += kDigits[hash % kDigits.size()];
  const std::string extension = hasExtension ? LettersAndDigits(hostName.substr(dot), 3) : "";
  return extension.empty() ? alias : alias + '.' + extension;
}

/// As in DOS, a ? also matches nothing at the end of the name or of its first part.
bool Matches(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  // Where to resume after the latest star, and in starEnd how much of the name that star has
  // swallowed so far. An earlier star need not be tried again.
  size_t afterStar = std::string_view::npos;
  size_t starEnd = 0;
  while (p < pattern.size() || n < name.size()) {
    const char wanted = p < pattern.size() ? pattern[p] : '\0';
    const bool atEnd = n == name.size();
    if (wanted == '*') {
      afterStar = ++p;
      starEnd = n;
    } else if (wanted == '?') {
      ++p;
      if (!atEnd && name[n] != '.') ++n;
    } else if (!atEnd && p < pattern.size() && wanted == name[n]) {
      ++p;
      ++n;
    } else if (afterStar != std::string_view::npos && starEnd < name.size()) {
      // Lets the star take one more character and tries the rest again. "*.TXT" on "A.B.TXT" fails
      // at the first dot, then succeeds with the star holding "A.B". As starEnd only grows, the
      // loop ends.
      p = afterStar;
      n = ++starEnd;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool MatchesWildcards(std::string_view pattern, std::string_view name) {
  const auto hasExtension = [](std::string_view text) {
    return text.find('.') != std::string_view::npos;
  };
  // Both folder links count as a name without extension, so "*" and "*.*" find them.
  if (name == "." || name == "..") name = "";
  // A pattern without an extension, or with an empty one, takes only names without a dot: "*" and
  // "*." match "README" but not "A.TXT".
  if (!hasExtension(pattern) || pattern.ends_with('.')) {
    if (pattern.ends_with('.')) pattern.remove_suffix(1);
    return !hasExtension(name) && Matches(dos::FoldCase(pattern), dos::FoldCase(name));
  }
  // The added dot lets "*.*" match "README", which is compared as "README.".
  return Matches(dos::FoldCase(pattern), dos::FoldCase(name) + (hasExtension(name) ? "" : "."));
}

std::string dos::FoldCase(std::string_view name) {
  constexpr uint8_t kSmallAGrave = 0xE0;
  constexpr uint8_t kDivide = 0xF7;
  constexpr uint8_t kYDiaeresis = 0xFF;
  std::string folded(name);
  for (char& c : folded) {
    const auto code = static_cast<uint8_t>(c);
    // Capitals stand 32 below their small letters, so 0xE9 becomes 0xC9. The two exceptions in
    // this range have no capital there and stay as they are.
    const bool isAccentedLower = code >= kSmallAGrave && code != kDivide && code != kYDiaeresis;
    c = isAccentedLower ? static_cast<char>(code - ('a' - 'A')) : AsciiUpper(c);
  }
  return folded;
}

std::string dos::DosNameOf(std::string_view hostName) {
  std::string name = Utf8ToAnsi(hostName);
  const bool looksLikeDrive = name.size() >= 2 && name[1] == ':';
  // A name that would be read as a drive, a separator or a wildcard, or that changes on the way to
  // ANSI and back, could not be found again by its own spelling.
  if (looksLikeDrive || name.find_first_of("\\*?") != std::string::npos ||
      AnsiToUtf8(name) != hostName) {
    return AliasOf(hostName);
  }
  return name;
}

std::string dos::ShortNameOf(std::string_view hostName) {
  std::string name = DosNameOf(hostName);
  // An alias that DosNameOf has already given passes this test and is returned unchanged.
  const bool fits = name.size() <= kShortNameLength && name.find(' ') == std::string::npos;
  return fits ? name : AliasOf(hostName);
}

std::vector<std::string> dos::HostNamesIn(const std::string& hostDirectory) {
  std::vector<std::string> names;
  // The added slash turns the empty path, which stands for the host's root, into "/". A folder
  // that cannot be opened looks like an empty one.
  DIR* directory = opendir((hostDirectory + '/').c_str());
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(directory);
  return names;
}

}  // namespace zem

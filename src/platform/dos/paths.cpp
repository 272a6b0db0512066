/*
 * Translates between DOS paths and host paths. PlaceOf walks a DOS path name by name, matching
 * each against the disk without regard to case, and Spell turns the resulting host path back into
 * a DOS path on C:. Full and short paths are made by running both in turn, so they come out in the
 * disk's own spelling. Relative paths start from the process's current folder, which can change
 * between calls.
 */
#include "platform/dos/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/base/ansi_text.h"
#include "platform/dos/directories.h"
#include "platform/dos/host_files.h"

namespace zem {
namespace {

constexpr std::string_view kSeparators = "\\/";

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':';
}

std::vector<std::string_view> SplitNames(std::string_view path, std::string_view separators) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find_first_of(separators));
    // Doubled separators and "." disappear here, but ".." is kept, because its handling depends on
    // the place reached.
    if (!name.empty() && name != ".") names.push_back(name);
    path.remove_prefix(std::min(name.size() + 1, path.size()));
  }
  return names;
}

bool Exists(const std::string& hostPath) {
  struct stat status;
  // Does not follow a link at the end, so a link whose target is gone still exists.
  return lstat(hostPath.c_str(), &status) == 0;
}

// A "place" is a host path without a slash at its end, so the host's root is the empty one.

std::optional<std::string> CurrentPlace() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return std::nullopt;
  const std::string place = std::string_view(buffer) == "/" ? "" : buffer;
  // The slashes make whole names compare: with the root "/a/c", the folder "/a/cd" is outside.
  // From outside, the root itself is used.
  return (place + '/').starts_with(dos::HostRoot() + '/') ? place : dos::HostRoot();
}

void GoUp(std::string& place) {
  // At the root of C: a ".." has no effect. Otherwise the last name is simply cut off, so from a
  // linked folder it leads to the one holding the link.
  if (place.size() > dos::HostRoot().size()) place.erase(place.rfind('/'));
}

/// Of several names that differ only in case, always the same one.
std::optional<std::string> FindIgnoringCase(const std::string& place, std::string_view name) {
  const std::string folded = dos::FoldCase(name);
  // Aliases always contain a ~, so other names are spared the work of making one for each file.
  const bool mayBeAlias = name.find('~') != std::string_view::npos;
  std::optional<std::string> found;
  for (std::string& hostName : dos::HostNamesIn(place)) {
    const bool matches = dos::FoldCase(Utf8ToAnsi(hostName)) == folded ||
                         (mayBeAlias && dos::ShortNameOf(hostName) == folded);
    // The folder is listed in no fixed order, so the smallest name is chosen.
    if (matches && (!found || hostName < *found)) found = std::move(hostName);
  }
  return found;
}

/// Steps to the name, and tells whether it exists.
bool GoDown(std::string& place, std::string_view name) {
  // An exact match goes first. It avoids listing the folder and reaches each of several files that
  // differ only in case.
  if (std::string exact = place + '/' + AnsiToUtf8(name); Exists(exact)) {
    place = std::move(exact);
    return true;
  }
  // DOS overlooks blanks and a dot at the end of a name.
  if (const size_t last = name.find_last_not_of(". "); last != std::string_view::npos) {
    name = name.substr(0, last + 1);
  }
  const auto found = FindIgnoringCase(place, name);
  // A missing name is added as well, without its trailing dots and blanks, so the result can be
  // used to create the file.
  place += '/' + found.value_or(AnsiToUtf8(name));
  return found.has_value();
}

DosResult<std::string> PlaceOf(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  if (path.empty() || path.size() >= PATH_MAX) return DosError::PathNotFound;
  if (HasDrive(path)) {
    if (AsciiUpper(path[0]) != 'A' + kCurrentDrive) return DosError::PathNotFound;
    // What remains of "C:NAME" is relative, and of "C:" alone it is empty, which gives the current
    // folder.
    path.remove_prefix(2);
  }
  if (path.find_first_of("*?") != std::string_view::npos) return DosError::FileNotFound;
  auto place = path.find_first_of(kSeparators) == 0 ? dos::HostRoot() : CurrentPlace();
  if (!place) return DosError::PathNotFound;

  bool exists = true;
  for (std::string_view name : SplitNames(path, kSeparators)) {
    // Only the last name may be missing. "NEW\FILE" fails here if NEW does not exist, and so does
    // "NEW\..".
    if (!exists) return DosError::PathNotFound;
    if (name == "..") {
      GoUp(*place);
    } else {
      exists = GoDown(*place, name);
    }
  }
  return *place;
}

std::string Spell(std::string_view place, std::string (*nameOf)(std::string_view)) {
  // The part above C: must not show in a DOS path. An empty rest gives "C:\".
  if (place.starts_with(dos::HostRoot())) place.remove_prefix(dos::HostRoot().size());
  std::string path = "C:\\";
  for (std::string_view name : SplitNames(place, "/")) path = JoinPath(path, nameOf(name));
  return path;
}

std::string SettingsFolder() {
  if (dos::IsConfined()) return dos::HostRoot() + "/WINDOWS";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored, as it would make the folder depend on where the program was
  // started.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/zem-basic";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] == '/' ? home : "") + "/.config/zem-basic";
}

}  // namespace

DosResult<std::string> HostPathOf(std::string_view path) {
  auto place = PlaceOf(path);
  // The root is the empty place, which host calls would not accept as a path.
  if (place && place->empty()) *place = "/";
  return place;
}

std::string DosPathOf(std::string_view hostPath) {
  std::string place = hostPath.starts_with('/') ? "" : CurrentPlace().value_or("");
  for (std::string_view name : SplitNames(hostPath, "/")) {
    // Resolved on the text alone, so the host path need not exist.
    if (name == "..") {
      GoUp(place);
    } else {
      place += '/' + std::string(name);
    }
  }
  return Spell(place, dos::DosNameOf);
}

DosResult<std::string> FullPathOf(std::string_view path) {
  const auto place = PlaceOf(path);
  if (!place) return place.Error();
  return Spell(*place, dos::DosNameOf);
}

DosResult<std::string> ShortPathOf(std::string_view path) {
  const auto place = PlaceOf(path);
  if (!place) return place.Error();
  // The slash is for the root, whose place is empty and would fail the second test. A plain file
  // fails the first and passes the second.
  if (Exists(*place + '/') || Exists(*place)) return Spell(*place, dos::ShortNameOf);
  // A file that is yet to be made has no alias.
  const size_t slash = place->rfind('/');
  // The folder is shortened but the last name stays as given.
  return JoinPath(Spell(place->substr(0, slash), dos::ShortNameOf),
                  Utf8ToAnsi(place->substr(slash + 1)));
}

DosResult<std::string> FullPathWithin(std::string_view path, size_t maxLength) {
  auto spelt = FullPathOf(path);
  // The short form is tried only when the long one does not fit. If that is too long as well, the
  // call fails instead of cutting the path.
  if (spelt && spelt->size() > maxLength) spelt = ShortPathOf(path);
  if (spelt && spelt->size() > maxLength) return DosError::PathNotFound;
  return spelt;
}

std::string_view FileNameOf(std::string_view path) {
  if (HasDrive(path)) path.remove_prefix(2);
  // Without a separator, npos + 1 wraps to 0 and the whole path is the name. A path that ends in a
  // separator gives an empty name.
  return path.substr(path.find_last_of(kSeparators) + 1);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // Adds a backslash only after a name: "C:\" and "A" give "C:\A", while "C:" and "A" give "C:A",
  // which stays relative.
  if (!FileNameOf(directory).empty()) path += '\\';
  return path.append(name);
}

std::string WindowsDirectory() {
  const std::string folder = SettingsFolder();
  if (!Exists(folder)) {
    // Makes each level from the top down, and the whole path last, when no further slash is found.
    // For levels that already exist mkdir just fails, so its result is not looked at.
    for (size_t slash = 0; slash != std::string::npos;) {
      slash = folder.find('/', slash + 1);
      mkdir(folder.substr(0, slash).c_str(), 0777);
    }
  }
  return DosPathOf(folder);
}

std::string CurrentDirectory() {
  // If the current folder cannot be determined, this gives "C:\".
  return Spell(CurrentPlace().value_or(""), dos::DosNameOf);
}

}  // namespace zem

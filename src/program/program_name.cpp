/*
 * Works out file names by cutting and adding extensions, and writes files with an optional backup.
 * The extension is sought only in the last path component, so dots in directory names do not
 * count. SetExtension and ResetFileName change gProgramName; the other functions leave it alone.
 */
#include "program/program_name.h"

#include <utility>

#include "platform/base/ansi_text.h"
#include "platform/dos/files.h"

namespace zem {
namespace {

constexpr std::string_view kBackupExtension = ".BAK";
constexpr std::string_view kOwnExtensions[] = {kProgramExtension, kListingExtension, kExeExtension,
                                               kIconExtension};

/// The dot and two letters.
constexpr size_t kTellingLength = 3;

/// Where the last component of the path begins.
size_t FileNameStart(std::string_view path) {
  // Without a separator, npos + 1 wraps to 0, the start of the whole name.
  return path.find_last_of("\\/:") + 1;
}

/// Where the extension begins, at its dot; the end of the name if it has none.
size_t ExtensionStart(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot < FileNameStart(name) ? name.size() : dot;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  return std::string(name.substr(0, ExtensionStart(name))).append(extension);
}

}  // namespace

std::string ChangeProgramExtension(std::string_view name, std::string_view extension) {
  const std::string_view present = name.substr(ExtensionStart(name));
  bool replace = present.empty();
  for (const std::string_view own : kOwnExtensions) {
    // With .ZMB wanted, A.LST becomes A.ZMB, while A.TXT and A.ZM1 stay: the wanted extension's
    // own letters are no reason to replace.
    replace |= own != extension && StartsWithIgnoringCase(present, own.substr(0, kTellingLength));
  }
  return replace ? WithExtension(name, extension) : std::string(name);
}

void SetExtension(std::string_view name, std::string_view extension) {
  gProgramName = ChangeProgramExtension(name, extension);
}

void ResetFileName() {
  gProgramName = kDefaultProgramName;
}

std::string PatternBesideProgram(std::string_view pattern) {
  return gProgramName.substr(0, FileNameStart(gProgramName)).append(pattern);
}

DosError WriteKeepingBackup(std::string_view name, std::string_view contents, bool makeBak) {
  const std::string backup = WithExtension(name, kBackupExtension);
  // A file that is itself a .BAK would be its own backup, so it gets none.
  const bool hasBackup = makeBak && !EqualsIgnoringCase(backup, name);
  return ReplaceFile(name, contents, hasBackup ? backup : "");
}

}  // namespace zem

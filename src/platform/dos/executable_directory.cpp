/*
 * Finds the program's folder through /proc/self/exe, Linux's link to the running executable, and
 * returns it as a DOS path.
 */
#include "platform/dos/executable_directory.h"

#include <filesystem>

#include "platform/dos/paths.h"

namespace zem {

std::string ExecutableDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : DosPathOf(executable.parent_path().string());
}

}  // namespace zem

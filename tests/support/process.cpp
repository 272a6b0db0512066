/*
 * Runs a child program whose three standard streams are files in memory. The input is written
 * before the start, the child is waited for, and only then are its output and errors read back, so
 * neither side ever waits for the other to drain a stream.
 */
#include "support/process.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/paths.h"

namespace zem::test {
namespace {

/// A file in memory, which cannot fill up and block as a pipe would.
class MemoryFile {
 public:
  MemoryFile() = default;
  MemoryFile(const MemoryFile&) = delete;
  ~MemoryFile() { close(descriptor_); }

  int Descriptor() const { return descriptor_; }
  // Opening this path gives a new file offset, so the input that is written through it leaves the
  // descriptor at 0, where the child starts to read.
  std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

 private:
  // The flag closes this descriptor in the child, while the copies that dup2 makes there stay
  // open.
  int descriptor_ = memfd_create("stream", MFD_CLOEXEC);
};

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& arguments, std::string_view input) {
  constexpr int kNotStarted = 127;
  const MemoryFile streams[3];
  WriteFile(streams[STDIN_FILENO].Path(), input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int i = 0; i < 3; ++i)
    posix_spawn_file_actions_adddup2(&actions, streams[i].Descriptor(), i);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return {kNotStarted, "", "cannot start " + arguments[0]};

  int status = 0;
  waitpid(child, &status, 0);
  // A child that exits with 3 gives 3; one that SIGKILL, signal 9, ends gives 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          ReadFile(streams[STDOUT_FILENO].Path()), ReadFile(streams[STDERR_FILENO].Path())};
}

}  // namespace zem::test

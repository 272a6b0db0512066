/*
 * Runs host programs for callers that use DOS names, and answers what a DOS program may ask about
 * its own process. Both ways of starting go through Spawn, which makes an argument list of the
 * program and its command tail and hands it to posix_spawn. RunHostProgram then polls the child
 * until it ends or the caller gives up, while StartHostProgram leaves it running. Children that
 * are not waited for stay in gStarted until a later Spawn collects them. The environment and the
 * prefix are built on first request, in blocks with fixed selectors.
 */
#include "platform/dos/programs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>

#include "platform/base/ansi_text.h"
#include "platform/base/system_selectors.h"
#include "platform/dos/files.h"
#include "platform/dos/host_files.h"
#include "platform/dos/paths.h"

namespace zem {
namespace {

constexpr uint16_t kPrefixBytes = 256;
constexpr uint16_t kEnvironmentWordOffset = 0x2C;
// Keeps the offsets in the block well within 16 bits.
constexpr size_t kMaxEnvironmentBytes = 32768;
// Termination type 1 in the high byte, with an exit code of 0.
constexpr uint16_t kEndedBySignal = 0x100;

/// Programs that were not waited for.
std::vector<pid_t> gStarted;

std::string_view SkipBlanks(std::string_view text) {
  // For text of blanks alone the search gives npos, and substr would throw on that; the size gives
  // an empty rest.
  return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

// Quotes may open and close inside an argument and are dropped: a "b c"d gives the two arguments a
// and b cd. A pair of quotes alone gives an empty argument, and a quote left open runs to the end
// of the tail.
std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> arguments;
  while (!(tail = SkipBlanks(tail)).empty()) {
    std::string argument;
    for (bool quoted = false; !tail.empty(); tail.remove_prefix(1)) {
      if (!quoted && (tail[0] == ' ' || tail[0] == '\t')) break;
      if (tail[0] == '"') {
        quoted = !quoted;
      } else {
        argument += tail[0];
      }
    }
    arguments.push_back(AnsiToUtf8(argument));
  }
  return arguments;
}

DosResult<std::string> FindProgram(std::string_view program) {
  if (FileExists(program)) return HostPathOf(program);
  // A name with a directory or drive is not looked for along PATH. The error tells a path that
  // leads nowhere from one whose last name is missing.
  if (FileNameOf(program) != program) {
    const auto hostPath = HostPathOf(program);
    return hostPath ? DosError::FileNotFound : hostPath.Error();
  }
  for (const std::string& directory : SearchPath()) {
    const std::string path = JoinPath(directory, program);
    if (FileExists(path)) return HostPathOf(path);
  }
  return DosError::FileNotFound;
}

/// The program's host path, and its arguments.
DosResult<std::vector<std::string>> CommandFor(std::string_view program, std::string_view tail) {
  // The tail may come from a fixed buffer, so it ends at its first zero if it has one.
  tail = SkipBlanks(tail.substr(0, tail.find('\0')));
  if (EqualsIgnoringCase(FileNameOf(program), "COMMAND.COM")) {
    if (StartsWithIgnoringCase(tail, "/C ") || EqualsIgnoringCase(tail, "/C")) {
      tail = SkipBlanks(tail.substr(2));
    }
    // The rest stays one argument, since the shell does the splitting: "/c dir a.txt" hands it
    // "dir a.txt".
    return std::vector<std::string>{"/bin/sh", "-c", AnsiToUtf8(tail)};
  }
  const auto hostPath = FindProgram(program);
  if (!hostPath) return hostPath.Error();
  std::vector<std::string> command = SplitTail(tail);
  command.insert(command.begin(), *hostPath);
  return command;
}

DosResult<pid_t> Spawn(std::string_view program, std::string_view tail) {
  if (dos::IsConfined()) return DosError::AccessDenied;
  // An ended child stays a zombie until it is waited for. waitpid gives 0 for one still running,
  // which is kept; one just collected, or no longer ours to wait for, is dropped.
  std::erase_if(gStarted, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
  auto command = CommandFor(program, tail);
  if (!command) return command.Error();
  std::vector<char*> arguments;
  // These point into the strings of command, which must stay alive and unchanged until posix_spawn
  // has returned.
  for (std::string& argument : *command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);

  // The program is not to inherit our way with signals.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigfillset(&signals);
  // Loading a new program resets caught signals, but ignored ones stay ignored and the mask is
  // inherited, so both are set here.
  posix_spawnattr_setsigdefault(&attributes, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int error =
      posix_spawn(&child, arguments[0], nullptr, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number instead of setting errno.
  if (error != 0) return dos::FromHostError(error);
  return child;
}

/// Ends a program that is still running when its caller stops waiting, even by an exception.
class RunningProgram {
 public:
  explicit RunningProgram(pid_t child) : child_(child) {}
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  ~RunningProgram() {
    if (HasEnded()) return;
    kill(child_, SIGTERM);
    // The signal only asks the child to end, so it is left for a later Spawn to collect.
    gStarted.push_back(child_);
  }

  bool HasEnded() {
    // Once the child is collected, waitpid must not be called for it again: the system may give
    // its number to another process.
    hasEnded_ = hasEnded_ || waitpid(child_, &status_, WNOHANG) != 0;
    return hasEnded_;
  }

  uint16_t ReturnCode() const {
    // An exit with 3 gives 3; a child killed by a signal, or not yet seen to end, gives 0x100.
    return hasEnded_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : kEndedBySignal;
  }

 private:
  pid_t child_;
  int status_ = 0;
  bool hasEnded_ = false;
};

}  // namespace

DosResult<uint16_t> RunHostProgram(std::string_view program, std::string_view tail,
                                   const std::function<bool()>& goOn) {
  constexpr useconds_t kLookEveryMicroseconds = 2000;
  const auto child = Spawn(program, tail);
  if (!child) return child.Error();
  RunningProgram running(*child);
  while (!running.HasEnded() && goOn()) usleep(kLookEveryMicroseconds);
  // If goOn said no, the child still counts as running and the result is 0x100. The destructor
  // sends the signal only after this value is made.
  return running.ReturnCode();
}

DosError StartHostProgram(std::string_view program, std::string_view tail) {
  const auto child = Spawn(program, tail);
  if (child) gStarted.push_back(*child);
  return child.Error();
}

std::string ApplicationPath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink writes no terminating zero, so the length goes along; its -1 on failure becomes an
  // empty path.
  return DosPathOf({path, static_cast<size_t>(std::max<ssize_t>(length, 0))});
}

std::vector<std::string> SearchPath() {
  std::vector<std::string> directories;
  const char* variable = std::getenv("PATH");
  for (std::string_view rest = variable != nullptr ? variable : ""; !rest.empty();) {
    const std::string_view folder = rest.substr(0, rest.find(':'));
    directories.push_back(DosPathOf(folder));
    // Drops the folder and its colon. The last folder may have no colon, so the count is held to
    // what is left: for "/bin" that is 4, not 5.
    rest.remove_prefix(std::min(folder.size() + 1, rest.size()));
  }
  return directories;
}

std::optional<std::string> DosGetEnvironment(std::string_view name) {
  const char* value = std::getenv(AnsiToUtf8(name).c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8ToAnsi(value);
}

Selector EnvironmentBlock() {
  // An existing block is returned as it is, so later changes to the host's environment do not show
  // in it.
  if (FindBlock(kEnvironmentSelector)) return kEnvironmentSelector;
  std::string texts;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = Utf8ToAnsi(*variable);
    // A variable that does not fit is left out whole, and shorter ones after it may still go in.
    if (texts.size() + text.size() < kMaxEnvironmentBytes) texts += text + '\0';
  }
  // The two extra bytes leave room for the empty text that closes the list, even when there are no
  // variables.
  const auto bytes = static_cast<uint32_t>(texts.size() + 2);
  ResizeFixedBlock(kEnvironmentSelector, bytes);
  CheckedWriteText(MakeFar(kEnvironmentSelector), bytes, texts);
  return kEnvironmentSelector;
}

Selector ProgramSegmentPrefix() {
  constexpr uint16_t kInt20Instruction = 0x20CD;
  if (CreateFixedBlockOnce(kProgramPrefixSelector, kPrefixBytes)) {
    WriteFar<uint16_t>(MakeFar(kProgramPrefixSelector), kInt20Instruction);
    WriteFar<Selector>(MakeFar(kProgramPrefixSelector, kEnvironmentWordOffset), EnvironmentBlock());
  }
  return kProgramPrefixSelector;
}

}  // namespace zem

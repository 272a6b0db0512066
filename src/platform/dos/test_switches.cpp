/*
 * Holds the two switches by which tests disturb file access: a countdown to one failing operation,
 * and a host folder that stands for the root of C:.
 */
#include "platform/dos/test_switches.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "platform/dos/host_files.h"

namespace zem {
namespace {

int gOperationsBeforeFailure = -1;
std::string gHostRoot;

}  // namespace

void FailFileOperationAfter(int count) {
  gOperationsBeforeFailure = count;
}

bool IsFileFailurePending() {
  return gOperationsBeforeFailure >= 0;
}

void ConfineFilesTo(std::string_view hostFolder) {
  // The old root goes first, so a call that throws leaves no confinement.
  gHostRoot.clear();
  if (hostFolder.empty()) return;
  char resolved[PATH_MAX];
  if (realpath(std::string(hostFolder).c_str(), resolved) == nullptr || chdir(resolved) != 0) {
    throw std::invalid_argument("There is no such folder to confine files to.");
  }
  gHostRoot = resolved;
}

bool dos::FailsForTest() {
  // With a count of 2, two calls pass and the third fails, leaving -1. The first test keeps an
  // idle counter from sinking further.
  return gOperationsBeforeFailure >= 0 && gOperationsBeforeFailure-- == 0;
}

const std::string& dos::HostRoot() {
  return gHostRoot;
}

}  // namespace zem

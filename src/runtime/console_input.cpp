#include "runtime/console_input.h"

#include "runtime/console.h"

namespace zem {
namespace {

/// What the items so far have left of the last line.
std::string gInputLine;
constinit bool gInputPrompt = false;

}  // namespace

std::string NextConsoleItem(size_t maxLength, std::string_view initialText) {
  if (gInputLine.empty()) {
    if (gInputPrompt) gConsole->Write("? ");
    gInputLine = gConsole->EditLine(initialText, maxLength);
  }
  const bool isQuoted = gInputLine.starts_with('"');
  const size_t first = isQuoted ? 1 : 0;
  const std::string_view separator = isQuoted ? "\"," : ",";
  const size_t end = gInputLine.find(separator, first);
  const bool isLast = end == std::string::npos;

  std::string item = gInputLine.substr(first, isLast ? end : end - first);
  if (isLast && isQuoted && item.ends_with('"')) item.pop_back();
  gInputLine.erase(0, isLast ? end : end + separator.size());
  return item;
}

void ShowInputPrompt() {
  gInputPrompt = true;
}

void DropConsoleItems() {
  gInputLine.clear();
}

void ResetConsoleInput() {
  DropConsoleItems();
  gInputPrompt = false;
}

}  // namespace zem

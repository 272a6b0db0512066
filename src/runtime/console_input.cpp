#include "runtime/console_input.h"

#include "common/list_item.h"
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
  const ListItem item = FirstItem(gInputLine);
  std::string text(item.text);
  gInputLine.erase(0, gInputLine.size() - item.rest.size());
  return text;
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

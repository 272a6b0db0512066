#include "runtime/console_input.h"

#include "common/list_item.h"
#include "runtime/console.h"
#include "runtime/print.h"

namespace zem {
namespace {

/// What the items so far have left of the last line.
std::string gInputLine;
constinit bool gInputPrompt = false;

}  // namespace

std::string NextConsoleItem(size_t maxLength, std::string_view initialText) {
  if (gInputLine.empty()) {
    // The prompt, the typed line and its line end all count, so that POS, TAB and the comma zones
    // of what is printed next start from where they have left the line.
    if (gInputPrompt) PrintEcho("? ");
    TypedLine line = gConsole->EditLine(initialText, maxLength);
    CountEcho(line.text);
    if (line.isEntered) PrintEcho("\r\n");
    gInputLine = std::move(line.text);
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

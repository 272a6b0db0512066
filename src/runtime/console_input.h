#pragma once

// A typed line, handed out in comma-separated items.

#include <string>
#include <string_view>

namespace zem {

/// The next item, without its quotes. If none is left, the user edits a new line first.
std::string NextConsoleItem(size_t maxLength, std::string_view initialText = {});

/// Has "? " shown before each line that the current statement asks for.
void ShowInputPrompt();

void DropConsoleItems();

/// For the start of a statement: drops the items that are left, and the prompt.
void ResetConsoleInput();

}  // namespace zem

/*
 * Moves program lines between the marked block and the clipboard as plain text. Cutting is copying
 * followed by DeleteBlock, and pasting feeds the text to InsertText line by line while keeping the
 * block's marks on their lines.
 */
#include "ide/editing/clipboard_commands.h"

#include "common/error.h"
#include "ide/editing/blocks.h"
#include "ide/editing/marks.h"
#include "platform/base/constants.h"
#include "platform/user/clipboard.h"
#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

/// Up to the next line feed. A line too long for one line of the program is cut up when it is
/// stored, and each piece kept.
std::string TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  // Takes the line feed too, if there is one, so each call shortens the text and the paste loop
  // ends. "a\r\nb" gives "a" and leaves "b".
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(line);
}

std::string Tidied(std::string line) {
  std::ranges::replace(line, '\t', ' ');
  // A line of nothing but blanks finds npos, and npos + 1 is 0, so all of it goes.
  line.erase(line.find_last_not_of(' ') + 1);
  return line.erase(0, line.find_first_not_of(' '));
}

}  // namespace

bool CopyBlockToClipboard(Editor& editor) {
  editor.CommitLine();
  const std::optional<LineRange> block = MarkedBlock();
  if (!block || block->Count() == 0) return false;

  std::string text;
  for (const std::string& line : ListingLines(block->first, block->end, ListingStyle::Plain)) {
    text.append(line).append("\r\n");
  }
  const bool isCopied = CopyTextToClipboard(editor.Window(), text);
  if (!isCopied) editor.ErrorBox(FindErrorText(ERR_OUT_OF_MEMORY));
  return isCopied;
}

void CutBlock(Editor& editor) {
  // Deletes only what has safely reached the clipboard.
  if (CopyBlockToClipboard(editor)) DeleteBlock(editor);
}

void PasteClipboard(Editor& editor) {
  editor.CommitLine();
  if (!IsClipboardFormatAvailable(CF_TEXT)) return;
  const std::string text = TextOnClipboard();
  for (std::string_view rest = text; !rest.empty();) {
    // Asked before the insertion, which changes the line numbers. Equality counts as above,
    // because a line put in front of the block's first line pushes the block down.
    const bool isAboveBlock = gCurrentLine <= gBookmarks.blockStart;
    const int inserted = InsertText(Tidied(TakeLine(rest)));
    NoteProgramChange();
    if (isAboveBlock && MarkedBlock()) ShiftBlock(inserted);
  }
  editor.SetCurrentLine(gCurrentLine);
}

}  // namespace zem::ide

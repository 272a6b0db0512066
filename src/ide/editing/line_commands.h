#pragma once

// Opening and deleting single lines, and the two buffers that keep what was deleted.

#include <string>

#include "ide/editor.h"

namespace zem::ide {

/// Opens a line above the current one and starts insert-lines mode.
void InsertEmptyLine(Editor& editor);

/// The Enter key.
void EnterLine(Editor& editor);

/// The Ins key: an empty line in insert mode, and a blank in overwrite mode.
void InsertLineOrBlank(Editor& editor);

class LineBuffers {
 public:
  explicit LineBuffers(Editor& editor) : editor_(editor) {}

  void KillToEol();
  void InsertEolBuffer();

  void DeleteCurrentLine();
  void UndeleteLine();
  /// Into the buffer that UndeleteLine inserts.
  void CopyLine();

 private:
  Editor& editor_;
  std::string endOfLine_;
  std::string deletedLine_;
};

}  // namespace zem::ide

/*
 * Counts seconds while the program has lines and autosaving is on. When the time is up, isDue_
 * stops the count until SaveIfDue writes the file, at once if that is convenient and there are
 * changes, or at a later call.
 */
#include "ide/auto_save.h"

#include "ide/settings.h"
#include "platform/user/desktop.h"
#include "program/program_store.h"
#include "program/program_writer.h"

namespace zem::ide {
namespace {

constexpr int kSecondsPerMinute = 60;

}  // namespace

void AutoSave::CountSecond(bool isConvenient) {
  if (LineCount() == 0) return Restart();
  if (!gSettings.autoSave || gSettings.autoSaveMinutes == 0 || isDue_) return;
  // With 5 minutes, the 300th second makes it due.
  isDue_ = ++seconds_ >= gSettings.autoSaveMinutes * kSecondsPerMinute;
  if (isConvenient && gAutoSaveDirty) SaveIfDue();
}

void AutoSave::SaveIfDue() {
  if (!isDue_) return;
  Restart();
  if (WriteAutoSaveFile()) return status_.ShowMessage("AutoSave");

  // A message box would swallow what the user is about to type.
  gAutoSaveDirty = true;
  status_.ShowMessage(std::string("AutoSave: ").append(kWriteFailureText));
  MessageBeep(0);
}

void AutoSave::Restart() {
  seconds_ = 0;
  isDue_ = false;
}

}  // namespace zem::ide

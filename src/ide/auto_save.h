#pragma once

#include "ide/screen/status_bar.h"

namespace zem::ide {

/// Decides when AUTOSAVE.ZMB is written, and writes it. Only stored lines go into the file.
class AutoSave {
 public:
  explicit AutoSave(StatusBar& status) : status_(status) {}

  /// A second has passed. A save that falls due when it is not convenient is left to SaveIfDue.
  void CountSecond(bool isConvenient);
  void SaveIfDue();
  void Restart();

 private:
  StatusBar& status_;
  int seconds_ = 0;
  bool isDue_ = false;
};

}  // namespace zem::ide

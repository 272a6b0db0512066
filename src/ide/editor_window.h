#pragma once

#include <functional>
#include <optional>

#include "common/error.h"
#include "ide/workbench.h"
#include "platform/base/owned_procedure.h"
#include "platform/user/messages.h"

namespace zem::ide {

/// The editor's window: turns its messages into commands, and catches what those throw. While a
/// program runs or direct mode is open, it only paints itself and can be closed.
class EditorWindow {
 public:
  EditorWindow();
  EditorWindow(const EditorWindow&) = delete;

  /// The window is not shown yet. False if it cannot be had.
  [[nodiscard]] bool Create();
  Workbench& Bench() { return *bench_; }

  /// Delivers a message from the queue, to the find dialog or the accelerators if it is theirs.
  void Dispatch(const Message& message);

  /// Does something for the user, reports it if that fails, and shows the outcome.
  void Attempt(const std::function<void()>& action);

 private:
  int32_t EditorWndProc(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
  std::optional<int32_t> Answer(uint16_t message, uint16_t wParam, uint32_t lParam);
  void OnInput(uint16_t message, uint16_t wParam, uint32_t lParam);
  void OnCommand(uint16_t id, WindowHandle control);
  void OnPaneClick(StatusBar::Pane pane);
  void ReportFailure(ErrorCode code);
  bool AskToQuit();

  OwnedProcedure procedure_;
  std::optional<Workbench> bench_;
  AcceleratorHandle accelerators_;
  bool isDraggingBlock_ = false;
  bool isAskingToQuit_ = false;
};

}  // namespace zem::ide

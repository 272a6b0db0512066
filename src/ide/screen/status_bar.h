#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/owned_procedure.h"

namespace zem::ide {

/// The three panes along the bottom of the editor. They are buttons, so a click on one reaches the
/// editor's window as a WM_COMMAND.
class StatusBar {
 public:
  enum Pane { kPositionPane, kMessagePane, kClockPane, kPaneCount };

  explicit StatusBar(WindowHandle editorWindow);
  StatusBar(const StatusBar&) = delete;

  void Layout();
  std::optional<Pane> PaneOf(WindowHandle window) const;
  std::string_view Text(Pane pane) const { return texts_[pane]; }

  /// Shows the cursor's place and, unless a message is up, the program's name.
  void Show(int line, size_t column);
  void ShowTime();

  /// The message belongs to the line that is shown next, and stays until the cursor leaves that.
  void ShowMessage(std::string_view text);
  /// The same, but the program's name also comes back after a few more of the user's messages.
  void ShowMessageForAWhile(std::string_view text);
  void ClearMessage() { message_.reset(); }
  /// The user has done something: a message that is up for a while is nearer its end.
  void CountUserMessage();

 private:
  struct Notice {
    std::string text;
    std::optional<int> line;
    std::optional<int> messagesLeft;
  };

  void SetText(Pane pane, std::string_view text);
  void Paint(Pane pane) const;
  int32_t PaneProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);

  WindowHandle editorWindow_;
  OwnedProcedure paneProcedure_;
  FarAddress buttonProcedure_ = 0;
  std::array<WindowHandle, kPaneCount> panes_;
  std::array<std::string, kPaneCount> texts_;
  std::optional<Notice> message_;
};

}  // namespace zem::ide

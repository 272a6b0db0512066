#pragma once

#include <array>
#include <optional>
#include <string>

#include "ide/editor.h"
#include "platform/base/owned_procedure.h"

namespace zem::ide {

/// A small window that runs single lines on what the last run has left behind.
class DirectMode {
 public:
  explicit DirectMode(Editor& editor);
  DirectMode(const DirectMode&) = delete;

  /// Returns when the user closes the window, or enters EDIT or nothing.
  void Run();

 private:
  static constexpr size_t kHistoryLength = 8;

  bool OpenWindow();
  void CloseWindow();
  std::optional<std::string> ReadLine();
  void Remember(const std::string& line);
  void ExecuteAndReport(std::string_view text);
  std::string_view Execute(const CompiledLine& line);
  void PaintLastLine() const;
  int32_t Procedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);

  Editor& editor_;
  OwnedProcedure procedure_;
  WindowHandle window_;
  WindowHandle input_;
  bool isEnding_ = false;
  std::array<std::string, kHistoryLength> history_;
  size_t nextSlot_ = 0;
};

}  // namespace zem::ide

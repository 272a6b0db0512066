#pragma once

#include <string_view>

#include "common/variant.h"
#include "compiler/tokenize_line.h"
#include "ide/editor_window.h"
#include "platform/host/host.h"

namespace zem::ide {

/// The application's life on a host, from the first window to the last. A process has one.
class Application : private NewNameQuestion {
 public:
  Application(Host& host, Variant variant);
  Application(const Application&) = delete;
  ~Application() override;

  /// Start, MessageLoop and AppShutdown. Returns the exit code.
  int AppMain(std::string_view fileName, int showCommand);

  // These two throw ApplicationExit when the application is to end.

  /// Brings up the editor, with the file if one is named. False if it cannot run here.
  [[nodiscard]] bool Start(std::string_view fileName, int showCommand);
  [[noreturn]] void MessageLoop();

  Editor& TheEditor() { return window_.Bench().editor; }

 private:
  bool CheckProcessor() const;
  void AppShutdown();
  bool Confirm(std::string_view question) override;

  Variant variant_;
  EditorWindow window_;
};

}  // namespace zem::ide

#pragma once

// What a program finds around it under run-listing.

#include "platform/host/headless_host.h"
#include "runtime/console.h"

namespace zem::test {

/// The real clock, and a user who types what is on standard input.
class StandardInputHost : public HeadlessHost {
 public:
  StandardInputHost();

  void Wait(std::optional<uint32_t> milliseconds) override;
};

/// While it lives, it stands in front of the console and copies its text to standard output. An
/// edited line is copied once, as it was entered; its line end comes as console text.
class CopyingConsole : public Console {
 public:
  CopyingConsole();
  CopyingConsole(const CopyingConsole&) = delete;
  ~CopyingConsole() override;

  void Write(std::string_view text) override;
  TypedLine EditLine(std::string_view initialText, size_t maxLength) override;
  uint8_t WaitForKey() override { return real_->WaitForKey(); }
  void Beep() override { real_->Beep(); }

 private:
  Console* const real_;
};

/// A window without a size that does for a program what the editor's does: it takes the keys and
/// owns the pop-up menus while the program has no window.
void OpenEditorStandIn();

}  // namespace zem::test

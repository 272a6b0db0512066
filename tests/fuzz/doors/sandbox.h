#pragma once

#include <filesystem>
#include <string_view>

#include "common/variant.h"
#include "fuzz/doors/byte_user.h"
#include "ide/application.h"

namespace zem::fuzz {

/// The surroundings of one input. C: is a new folder below the host's temporary one, no host
/// program or device can be reached, the clock is simulated, and steps are counted. Afterwards it
/// clears away what the input has left.
class Sandbox {
 public:
  explicit Sandbox(std::string gestures);
  Sandbox(const Sandbox&) = delete;
  ~Sandbox();

  /// Starts the desktop and the interpreter, as an application without the editor would.
  void StartInterpreter(Variant variant = Variant::Zemwin37);

  /// Starts the whole application instead, and lets the user work it until no gesture is left.
  void RunEditor(Variant variant, std::string_view fileName);

  /// The path is the host's way to spell one below C:.
  void PutFile(std::string_view path, std::string_view contents) const;

 private:
  std::filesystem::path formerDirectory_ = std::filesystem::current_path();
  std::filesystem::path root_;
  ByteUser user_;
  std::optional<ide::Application> application_;
};

/// An input has no place to name a variant, so its length chooses one.
inline Variant VariantFor(std::string_view input) {
  return static_cast<Variant>(input.size() % 4);
}

}  // namespace zem::fuzz

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zem {

struct FileRequest {
  enum class Action { Choose, Load, Save };  ///< What the default button says.

  std::string_view title;
  std::string_view path;  ///< A directory, a pattern, or both, as in "C:\WORK\*.ZMB".
  std::string_view name;  ///< What the name field shows at first.
  Action action = Action::Choose;
  bool offersCharacterSets = false;  ///< Shows the choice between Ansi and OEM.
};

struct FileChoice {
  std::string path;
  bool isOem = false;
};

/// Lets the user choose a file; nothing if cancelled. The current directory stays what it was.
std::optional<FileChoice> FileSelect(const FileRequest& request);

}  // namespace zem

#include "compiler/bare_names.h"

#include <string>

#include "compiler/command_keywords.h"
#include "compiler/function_keywords.h"
#include "compiler/name_scanner.h"
#include "compiler/name_table.h"
#include "platform/base/scoped_value.h"

namespace zem {
namespace {

using compiler::LineCompiler;
using compiler::ParseResult;

/// As the first word of a line, with a value given to it: "call(0)=0" begins a CALL. Once a
/// statement has taken the line's beginning, the line is never read as an assignment, even if the
/// rest then fails.
bool IsReadAsStatement(const std::string& target) {
  // A DEF statement would change the table while it is only tried here.
  const ScopedValue defTypes(gDefTypes, gDefTypes);
  const std::string source = target + "=0";
  LineCompiler line(source, false);
  return compiler::DispatchCommandKeyword(line) == ParseResult::Compiled;
}

/// Within an expression: "GetDC" calls the function, and "sin(0)" is the sine.
bool IsReadAsOtherOperand(const std::string& operand) {
  LineCompiler line(operand, false);
  return compiler::ParseFunctionKeyword(line) || line.Failed();
}

}  // namespace

bool ClingsToName(char c) {
  return compiler::NameLength({&c, 1}) != 0 || IsDigit(c) || compiler::IsSuffix(c);
}

bool IsTakenWithoutSuffix(std::string_view name, NameClass nameClass) {
  constexpr size_t kRoomForProbe = 8;
  if (name.empty() || name.size() + kRoomForProbe > kMaxSourceLength) return false;
  const std::string written = std::string(name) + (IsArray(nameClass) ? "(0)" : "");
  // Nothing is entered into the name tables: that happens only when a whole line has compiled.
  return IsReadAsOtherOperand(written) || IsReadAsStatement(written);
}

}  // namespace zem

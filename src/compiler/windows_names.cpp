#include "compiler/windows_names.h"

#include <unordered_map>

#include "common/api_function.h"
#include "compiler/arguments.h"
#include "compiler/name_scanner.h"
#include "platform/base/constants.h"

namespace zem::compiler {
namespace {

struct WindowsConstant {
  std::string_view name;
  int32_t value;
};

constexpr WindowsConstant kWindowsConstants[] = {
#define ZEM_CONSTANT(name, value) {#name, static_cast<int32_t>(value)},
#include "platform/base/constants.def"
#undef ZEM_CONSTANT
};

const WindowsConstant* FindConstant(std::string_view name) {
  static const auto kByName = [] {
    std::unordered_map<std::string_view, const WindowsConstant*> byName;
    for (const WindowsConstant& constant : kWindowsConstants) byName[constant.name] = &constant;
    return byName;
  }();
  const auto found = kByName.find(name);
  return found == kByName.end() ? nullptr : found->second;
}

const ApiName* FindApiName(std::string_view name) {
  static const auto kByUpperCase = [] {
    std::unordered_map<std::string, const ApiName*> byName;
    for (const ApiName& function : ApiNameTable()) byName[AsciiUpper(function.name)] = &function;
    return byName;
  }();
  const auto found = kByUpperCase.find(AsciiUpper(name));
  return found == kByUpperCase.end() ? nullptr : found->second;
}

bool IsOneOf(char c, std::string_view characters) {
  return characters.find(c) != characters.npos;
}

/// The longest entry that the word begins with. Only a digit may follow it within the word, and
/// nothing may follow the whole word unless `mayEndThere`.
template <typename Entry>
const Entry* FindLongest(std::string_view word, bool mayEndThere,
                         const Entry* (*find)(std::string_view)) {
  for (size_t length = word.size(); length > 0; --length) {
    if (length == word.size() ? !mayEndThere : !IsDigit(word[length])) continue;
    if (const Entry* entry = find(word.substr(0, length))) return entry;
  }
  return nullptr;
}

}  // namespace

std::optional<int32_t> LookupWindowsConstant(LineCompiler& line) {
  const size_t length = NameLength(line.Rest());
  const char next = line.Peek(length);
  // In WM_PAINT|WM_SIZE the bar is an operator; before a blank or a sign it is a byte's suffix.
  const bool isVariable = IsOneOf(next, "#!$[\\]^{}~") ||
                          (next == '|' && static_cast<uint8_t>(line.Peek(length + 1)) < '0');
  const auto* constant = FindLongest(line.Rest().substr(0, length), !isVariable, FindConstant);
  if (!constant) return std::nullopt;
  line.Copy(constant->name.size());
  return constant->value;
}

bool TryApiCall(LineCompiler& line) {
  const size_t length = NameLength(line.Rest());
  const bool isVariable = IsOneOf(line.Peek(length), "#!&|$%[\\]^");
  const ApiName* function = FindLongest(line.Rest().substr(0, length), !isVariable, FindApiName);
  if (!function) return false;
  line.AcceptKeyword(function->name);
  line.ExpectOpenParen();
  for (int i = 0; i < function->argumentCount; ++i) {
    if (i > 0) line.AcceptCommaOrInsert();
    CompileApiArgument(line);
  }
  line.ExpectCloseParen();
  line.Emit(function->token, TK_CVT_DOUBLE);
  return true;
}

}  // namespace zem::compiler

#include "program/code_check.h"

#include "common/token.h"

namespace zem::program_file {

bool IsValidLineCode(std::span<const uint16_t> code, const NameCounts& names) {
  while (!code.empty()) {
    const size_t length = TokenLength(code);
    if (length == 0 || !IsToken(code[0])) return false;
    for (const NameOperand& name : InfoOf(static_cast<TokenId>(code[0])).operandClass) {
      if (!names.Has(name.nameClass, code[1 + name.index])) return false;
    }
    code = code.subspan(length);
  }
  return true;
}

}  // namespace zem::program_file

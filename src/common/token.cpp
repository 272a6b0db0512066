#include "common/token.h"

#include <algorithm>
#include <array>

#include "common/api_function.h"
#include "common/fused_runs.h"

namespace zem {
namespace {

// The vocabulary of tokens.def.
using enum NameClass;
constexpr OperandClass kNoName;
constexpr TokenId kNoTwin = TK_END;

constexpr OperandClass NameAt(uint8_t index, NameClass nameClass) {
  return {1, {{index, nameClass}}};
}

constexpr OperandClass Name(NameClass nameClass) {
  return NameAt(0, nameClass);
}

constexpr OperandClass Names(NameClass first, NameClass second) {
  return {2, {{0, first}, {1, second}}};
}

constexpr OperandClass TwoVariables(NameClass nameClass) {
  return {2, {{2, nameClass}, {0, nameClass}}};
}

struct TokenRow {
  TokenId token;
  TokenInfo info;
};

constexpr TokenRow kTokenRows[] = {
#define ZEM_TOKEN(number, name, operands, effect, names, twin) \
  {name, {#name, operands, effect, names, TK_END, twin}},
#include "common/tokens.def"
#undef ZEM_TOKEN
};

/// The system functions are numbered in the order of their rows, passing over the three colour
/// keywords that lie among them. Two latecomers have numbers of their own.
constexpr auto kApiNames = [] {
  auto names = std::to_array<ApiName>({
#define ZEM_API(name, module, widths, ...) {#name, TK_END, sizeof(widths) - 1},
#include "common/api_functions.def"
#undef ZEM_API
  });
  int next = TK_API_STR_ARG + 1;
  for (ApiName& function : names) {
    while (next == TK_PALETTEINDEX || next == TK_PALETTERGB || next == TK_RGB) ++next;
    const int number = function.name == "GlobalDosAlloc"  ? 0x31E
                       : function.name == "GlobalDosFree" ? 0x322
                                                          : next++;
    function.token = static_cast<TokenId>(number);
  }
  return names;
}();

constexpr auto kTokens = [] {
  std::array<TokenInfo, kTokenCount> tokens{};
  for (const auto& [token, info] : kTokenRows) tokens[token] = info;
  for (const auto& [token, info] : kTokenRows) {
    if (info.localTwin == kNoTwin) continue;
    tokens[token].globalTwin = tokens[info.localTwin].globalTwin = token;
    tokens[info.localTwin].localTwin = info.localTwin;
  }
  for (const ApiName& function : kApiNames) {
    tokens[function.token] = {function.name, 0, static_cast<int8_t>(function.argumentCount - 1)};
  }
  return tokens;
}();

constexpr int kUnusedNumbers = 4;
static_assert(kApiNames.size() == 591);
static_assert(std::size(kTokenRows) + kApiNames.size() + kUnusedNumbers == kTokenCount);
static_assert(std::ranges::count(kTokens, "", &TokenInfo::name) == kUnusedNumbers);
static_assert(std::ranges::count(kTokens, kNoTwin, &TokenInfo::localTwin) == kTokenCount - 2 * 105);

// Numbers that stored programs are known to hold.
static_assert(kTokens[0x31E].name == "GlobalDosAlloc" && kTokens[0x322].name == "GlobalDosFree");
static_assert(kTokens[0x50F].name == "GetBValue" && kTokens[0x539].name == "GetGValue");
static_assert(kTokens[0x565].name == "GetRValue" && kTokens[0x594].name == "GlobalDiscard");
static_assert(kTokens[0x5D3].name == "LocalDiscard" && kTokens[0x5DE].name == "LockData");
static_assert(kTokens[0x699].name == "UnlockData" && kTokens[0x69A].name == "UnlockResource");
static_assert(kTokens[0x5FE].name == "PaintRgn" && kTokens[0x601].name == "PatBlt");
static_assert(kTokens[0x626].name == "RestoreDC" && kTokens[0x6B4].name == "_lwrite");

/// Each of the given tokens is followed by its STEP and its DOWNTO form.
bool IsLoopForm(TokenId token, std::initializer_list<TokenId> families) {
  const TokenId global = InfoOf(token).globalTwin;
  return std::ranges::any_of(families,
                             [&](TokenId first) { return global >= first && global < first + 3; });
}

}  // namespace

const TokenInfo& InfoOf(TokenId token) {
  static constexpr TokenInfo kNoToken;
  return token < kTokenCount ? kTokens[token] : kNoToken;
}

bool IsToken(uint16_t number) {
  return !InfoOf(static_cast<TokenId>(number)).name.empty();
}

bool IsForToken(TokenId token) {
  return IsLoopForm(token, {TK_FOR_LONG, TK_FOR_WORD, TK_FOR_BYTE, TK_FOR_FLOAT});
}

bool IsNextToken(TokenId token) {
  return IsLoopForm(token, {TK_NEXT_LONG, TK_NEXT_WORD, TK_NEXT_BYTE, TK_NEXT_FLOAT});
}

TokenId TokenOfWord(uint16_t word) {
  const size_t run = word - size_t{kTokenCount};
  return run < fusion::kFusedRuns.size() ? fusion::kFusedRuns[run].items[0]
                                         : static_cast<TokenId>(word);
}

size_t TokenLength(std::span<const uint16_t> code) {
  if (code.empty()) return 0;
  const TokenInfo& info = InfoOf(TokenOfWord(code[0]));
  if (info.name.empty()) return 0;

  size_t length = 1 + info.operandCount;
  if (info.operandCount < 0) {
    const size_t lengthAt = info.operandCount == kCountedText ? 1 : 3;
    if (lengthAt >= code.size()) return 0;
    length = lengthAt + 1 + (code[lengthAt] + 1) / 2;
  }
  return length <= code.size() ? length : 0;
}

std::span<const ApiName> ApiNameTable() {
  return kApiNames;
}

}  // namespace zem

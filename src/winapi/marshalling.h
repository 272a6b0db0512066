#pragma once

// Makes a call from a row of the table and the signature of its implementation, and refuses to
// compile if the two disagree.

#include <algorithm>
#include <utility>

#include "winapi/api_table.h"
#include "winapi/parameters.h"

namespace zem::winapi {

enum class ResultKind : uint8_t { Word, Int, Long, Byte };

/// A row's argument widths, in a form that can be a template argument.
struct Widths {
  char letters[kMostApiArguments + 1] = {};
  size_t count = 0;

  constexpr Widths(const char* text) {
    for (; text[count] != '\0'; ++count) letters[count] = text[count];
  }
};

struct Form {
  Widths widths;
  ResultKind result;
  Options options;
};

template <typename T>
inline constexpr bool kIsSequence = std::is_same_v<T, std::string_view>;
template <typename T>
inline constexpr bool kIsSequence<std::span<T>> = true;

template <typename T>
inline constexpr bool kIsHandle = false;
template <typename Tag>
inline constexpr bool kIsHandle<Handle<Tag>> = true;

template <typename T>
constexpr bool CanBeResult(ResultKind kind) {
  const bool isSixteenBits = kind == ResultKind::Word || kind == ResultKind::Int;
  if (std::is_same_v<T, int>) return kind != ResultKind::Byte;
  if (std::is_same_v<T, uint32_t> || std::is_same_v<T, Point>) return kind == ResultKind::Long;
  if (std::is_same_v<T, uint8_t>) return kind == ResultKind::Byte;
  return isSixteenBits && (std::is_void_v<T> || std::is_same_v<T, bool> ||
                           std::is_same_v<T, uint16_t> || kIsHandle<T>);
}

template <typename T>
uint32_t BitsOf(T result) {
  if constexpr (kIsHandle<T>) {
    return result.value;
  } else if constexpr (std::is_same_v<T, Point>) {
    return result.Pack();
  } else {
    return static_cast<uint32_t>(result);
  }
}

constexpr int32_t Widen(uint32_t bits, ResultKind kind) {
  if (kind == ResultKind::Word) return static_cast<uint16_t>(bits);
  if (kind == ResultKind::Int) return static_cast<int16_t>(bits);
  return static_cast<int32_t>(bits);
}

/// Functions of the same form and signature share one of these.
template <Form kForm, typename Result, typename... Types>
class Marshaller {
 public:
  using Function = Result (*)(Types...);

  /// A function without a result gives 0.
  static int32_t Call(Function function, const ValueSlot* arguments) {
    return Widen(Convert(function, arguments, std::index_sequence_for<Types...>()), kForm.result);
  }

 private:
  static constexpr size_t kParameterCount = sizeof...(Types);
  static constexpr size_t kNone = kParameterCount;

  /// clang 14 crashes on code that reads the inner members of a template argument as it runs.
  static constexpr Options kOptions = kForm.options;

  /// The parameter that takes two arguments: the first sequence with a W behind it.
  static constexpr size_t kCounted = [] {
    constexpr bool kSequences[] = {kIsSequence<Types>..., false};
    for (size_t i = 0; i < kParameterCount && kForm.widths.count > kParameterCount; ++i) {
      if (kSequences[i] && kForm.widths.letters[i + 1] == 'W') return i;
    }
    return kNone;
  }();

  static_assert(kForm.widths.count == kParameterCount + (kCounted == kNone ? 0 : 1),
                "the row has another number of arguments than its function");
  static_assert(CanBeResult<Result>(kForm.result), "the row has another result than its function");

  template <size_t kIndex, typename T>
  using ParameterAt = Parameter<std::conditional_t<kIndex == kCounted, Counted<T>, T>>;

  template <size_t kIndex, typename T>
  static ParameterAt<kIndex, T> Make(const ValueSlot* arguments) {
    constexpr size_t kPosition = kIndex + (kIndex > kCounted ? 1 : 0);
    constexpr char kWidth = kForm.widths.letters[kPosition];
    static_assert(std::ranges::count(ParameterAt<kIndex, T>::kWidths, kWidth) != 0,
                  "the row gives an argument another width than its function");
    return ParameterAt<kIndex, T>({arguments + kPosition, kWidth, kOptions});
  }

  template <size_t... kIndices>
  static uint32_t Convert(Function function, [[maybe_unused]] const ValueSlot* arguments,
                          std::index_sequence<kIndices...>) {
    return Invoke(function, Make<kIndices, Types>(arguments)...);
  }

  template <typename... Parameters>
  static uint32_t Invoke(Function function, Parameters&&... parameters) {
    if (!(parameters.IsGood() && ...)) return static_cast<uint32_t>(kOptions.failure);
    if constexpr (std::is_void_v<Result>) {
      function(parameters.Get()...);
      return 0;
    } else {
      return BitsOf(function(parameters.Get()...));
    }
  }
};

template <Form kForm, typename Result, typename... Types>
int32_t Marshal(Result (*function)(Types...), const ValueSlot* arguments) {
  return Marshaller<kForm, Result, Types...>::Call(function, arguments);
}

/// The handler of a row's token.
template <Form kForm, auto kFunction>
void CallSystemFunction(Cursors& cursors) {
  constexpr size_t kArgumentCount = kForm.widths.count;
  cursors.Drop(kArgumentCount);
  const int32_t result = Marshal<kForm>(kFunction, cursors.valueTop + 1);
  cursors.PushLong(result);
}

}  // namespace zem::winapi

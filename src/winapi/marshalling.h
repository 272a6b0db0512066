/*
 * Carries a call from the value stack to a C++ function and its result back. CallSystemFunction
 * uncovers the arguments, and Marshaller::Call checks the row's own buffer rules. Convert then
 * builds one Parameter for each C++ parameter, and Invoke runs the function if all of them are
 * good. The result is widened to 32 bits and pushed. The compile-time members of Marshaller work
 * out which argument belongs to which parameter, and merge the rules that follow from types with
 * those of the row.
 */
#pragma once

// Makes a call from a row of the table and the signature of its implementation, and refuses to
// compile if the two disagree.

#include <algorithm>
#include <tuple>
#include <utility>

#include "winapi/api_table.h"
#include "winapi/parameters.h"

namespace zem::winapi {

// Decides how the result fills 32 bits: Word is extended with zeros and Int with its sign, while
// Long and Byte pass through Widen as they are.
enum class ResultKind : uint8_t { Word, Int, Long, Byte };

/// A row's argument widths, in a form that can be a template argument.
struct Widths {
  // Unused places stay zero, so equal texts make equal template arguments and their functions can
  // share a Marshaller.
  char letters[kMostApiArguments + 1] = {};
  size_t count = 0;

  // Implicit on purpose of use: a Form can be written with a plain string literal, as in
  // Form{"WWW", ResultKind::Long}.
  constexpr Widths(const char* text) {
    for (; text[count] != '\0'; ++count) letters[count] = text[count];
  }
};

struct Form {
  Widths widths;
  ResultKind result;
  Options options;
};

// The types that can take a count from the argument behind them.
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
  // An int may stand in a Word, Int or Long row, but a uint32_t or Point must have a Long one, so
  // that no row silently cuts off its high half.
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
    // A negative int becomes its 32-bit pattern, which Widen then cuts to the row's kind.
    return static_cast<uint32_t>(result);
  }
}

constexpr int32_t Widen(uint32_t bits, ResultKind kind) {
  // The bits 0x8000 give 32768 as a Word and -32768 as an Int.
  if (kind == ResultKind::Word) return static_cast<uint16_t>(bits);
  if (kind == ResultKind::Int) return static_cast<int16_t>(bits);
  return static_cast<int32_t>(bits);
}

template <typename T>
inline constexpr bool kIsSpan = false;
template <typename T>
inline constexpr bool kIsSpan<std::span<T>> = true;

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Gives void for all types but a counted span, which lets RuleOfType test for one without a
// further trait.
template <typename T>
struct CountedElement {
  using type = void;
};
template <typename T>
struct CountedElement<Counted<std::span<T>>> {
  using type = T;
};

/// The rule that the type of a parameter gives its buffer: none for a span without a count, which
/// the row must give, nor for a plain address.
template <typename T, size_t kPosition, Options kOptions>
constexpr BufferRule RuleOfType() {
  using Bare = std::remove_cvref_t<T>;
  constexpr auto kPlace = static_cast<uint8_t>(kPosition);
  // A pointer or reference to const is read, and any other is taken to be filled. Dropping const
  // from a function's parameter therefore changes the access that is checked.
  constexpr Access kFillsIfWritable =
      std::is_const_v<std::remove_pointer_t<std::remove_reference_t<T>>> ? Access::Reads
                                                                         : Access::Fills;
  if constexpr (std::is_same_v<Bare, std::string_view> ||
                std::is_same_v<Bare, std::optional<std::string_view>>) {
    // In a row that takes atoms, every value with the selector 0 is let through; otherwise just 0
    // is.
    return {kPlace, Access::Reads, ToTheZero(),
            kOptions.takesAtoms ? Instead::Number : Instead::Null};
  } else if constexpr (std::is_same_v<Bare, ResourceName>) {
    return {kPlace, Access::Reads, ToTheZero(), Instead::Number};
  } else if constexpr (std::is_same_v<Bare, Counted<std::string_view>>) {
    // The rule names the text's own place, and BytesOf looks for the count one argument further
    // on.
    return {kPlace, Access::Reads, CountedText(kPlace)};
  } else if constexpr (std::is_pointer_v<T> || std::is_reference_v<T>) {
    using Target = std::remove_cvref_t<std::remove_pointer_t<T>>;
    // A pointer may be null, but a reference must have a real object behind it.
    return {kPlace, kFillsIfWritable, Fixed(sizeof(Target)),
            std::is_pointer_v<T> ? Instead::Null : Instead::Nothing};
  } else if constexpr (kIsOptional<Bare>) {
    return {kPlace, Access::Reads, Fixed(sizeof(typename Bare::value_type)), Instead::Null};
  } else if constexpr (!std::is_void_v<typename CountedElement<Bare>::type>) {
    using Element = typename CountedElement<Bare>::type;
    constexpr Access kAccess = std::is_const_v<Element> ? Access::Reads : Access::Fills;
    // The count is the next argument: 10 elements of 2 bytes ask for 20 bytes.
    return {kPlace, kAccess, WordCount(kPlace + 1, sizeof(Element))};
  } else {
    // This rule has the position UINT8_MAX, so BufferRules::Add drops it.
    return {};
  }
}

/// The rules for a row's buffers, one for each address that it takes.
struct BufferRules {
  BufferRule rules[kMostApiArguments] = {};
  size_t count = 0;

  // Ignoring undeclared rules here lets callers add one for each parameter or option slot without
  // a test.
  constexpr void Add(const BufferRule& rule) {
    if (rule.IsDeclared()) rules[count++] = rule;
  }

  constexpr bool Covers(size_t position) const {
    for (size_t index = 0; index < count; ++index) {
      if (rules[index].position == position) return true;
    }
    return false;
  }
};

/// Functions of the same form and signature share one of these.
template <Form kForm, typename Result, typename... Types>
class Marshaller {
 public:
  using Function = Result (*)(Types...);

  /// A function without a result gives 0.
  static int32_t Call(Function function, const ValueSlot* arguments) {
    // These are the row's rules for plain addresses. Spans are left to their own parameters, and
    // buffers with typed rules to theirs. IsDeclared must be tested first, because the position
    // UINT8_MAX lies outside kSpanAt.
    for (const BufferRule& rule : kOptions.buffers) {
      const bool isChecked = rule.IsDeclared() && !kSpanAt[rule.position];
      if (isChecked && !KeepsRule(rule, arguments)) return Widen(kOptions.failure, kForm.result);
    }
    return Widen(Convert(function, arguments, std::index_sequence_for<Types...>()), kForm.result);
  }

  static constexpr std::span<const BufferRule> Buffers() {
    return {kBuffers.rules, kBuffers.count};
  }

 private:
  static constexpr size_t kParameterCount = sizeof...(Types);
  // As large as the parameter count, so no index is greater than it and no position shifts when
  // nothing is counted.
  static constexpr size_t kNone = kParameterCount;

  /// clang 14 crashes on code that reads the inner members of a template argument as it runs.
  static constexpr Options kOptions = kForm.options;

  /// The parameter that takes two arguments: the first sequence with a W behind it.
  static constexpr size_t kCounted = [] {
    // The extra false keeps the array from being empty for a function without parameters.
    constexpr bool kSequences[] = {kIsSequence<Types>..., false};
    // Looks for a counted sequence just when the row has more arguments than the function has
    // parameters. With "WLW" for a handle and a string_view, the view at index 1 has a W behind it
    // and takes both. Up to the first match, index and position are the same, so letters[i + 1] is
    // the right one.
    for (size_t i = 0; i < kParameterCount && kForm.widths.count > kParameterCount; ++i) {
      if (kSequences[i] && kForm.widths.letters[i + 1] == 'W') return i;
    }
    return kNone;
  }();

  static_assert(kForm.widths.count == kParameterCount + (kCounted == kNone ? 0 : 1),
                "the row has another number of arguments than its function");
  static_assert(CanBeResult<Result>(kForm.result), "the row has another result than its function");

  template <size_t kIndex, typename T>
  using TypeAt = std::conditional_t<kIndex == kCounted, Counted<T>, T>;

  template <size_t kIndex, typename T>
  using ParameterAt = Parameter<TypeAt<kIndex, T>>;

  // Parameters behind the counted one move up by one: with kCounted at 1, the indices 0, 1, 2
  // stand at the positions 0, 1, 3.
  static constexpr size_t PositionOf(size_t index) { return index + (index > kCounted ? 1 : 0); }

  /// Which arguments are spans, whose own parameters follow the row's rules for them.
  static constexpr auto kSpanAt = [] {
    // A counted span is wrapped in Counted by TypeAt and so is not marked here.
    std::array<bool, kMostApiArguments + 1> spans{};
    [&]<size_t... kIndices>(std::index_sequence<kIndices...>) {
      ((spans[PositionOf(kIndices)] = kIsSpan<TypeAt<kIndices, Types>>), ...);
    }
    (std::index_sequence_for<Types...>());
    return spans;
  }();

  static constexpr BufferRules kTypesRules = [] {
    BufferRules rules;
    [&]<size_t... kIndices>(std::index_sequence<kIndices...>) {
      (rules.Add(RuleOfType<TypeAt<kIndices, Types>, PositionOf(kIndices), kOptions>()), ...);
    }
    (std::index_sequence_for<Types...>());
    return rules;
  }();

  // The rules from types come first and the row's after them, so the list is not sorted by
  // position.
  static constexpr BufferRules kBuffers = [] {
    BufferRules rules = kTypesRules;
    for (const BufferRule& rule : kOptions.buffers) rules.Add(rule);
    return rules;
  }();

  /// A span has no length of its own, and the type of any other address tells nothing of it.
  static constexpr bool EachRuleIsTheRowsOwn() {
    bool isGood = true;
    // Works in both directions: a span without a row rule fails here, and the loop below turns
    // down a row rule that points past the arguments, at a word, or at an address whose type
    // already gives a rule.
    [&]<size_t... kIndices>(std::index_sequence<kIndices...>) {
      ((isGood = isGood &&
                 (!kIsSpan<TypeAt<kIndices, Types>> || kOptions.HasRuleFor(PositionOf(kIndices)))),
       ...);
    }
    (std::index_sequence_for<Types...>());
    for (const BufferRule& rule : kOptions.buffers) {
      if (!rule.IsDeclared()) continue;
      isGood = isGood && rule.position < kForm.widths.count &&
               kForm.widths.letters[rule.position] == 'L' && !kTypesRules.Covers(rule.position);
    }
    return isGood;
  }

  static_assert(EachRuleIsTheRowsOwn(),
                "each span without a count, and only such a span or a plain address, has a rule in "
                "its row");

  template <size_t kIndex, typename T>
  static ParameterAt<kIndex, T> Make(const ValueSlot* arguments) {
    // Must agree with PositionOf, or a parameter would read a neighbour's argument.
    constexpr size_t kPosition = kIndex + (kIndex > kCounted ? 1 : 0);
    constexpr char kWidth = kForm.widths.letters[kPosition];
    static_assert(std::ranges::count(ParameterAt<kIndex, T>::kWidths, kWidth) != 0,
                  "the row gives an argument another width than its function");
    return ParameterAt<kIndex, T>({arguments, kPosition, kWidth, kOptions});
  }

  template <size_t... kIndices>
  static uint32_t Convert(Function function, [[maybe_unused]] const ValueSlot* arguments,
                          std::index_sequence<kIndices...>) {
    // The parameters are temporaries that last until Invoke returns, so what they own stays valid
    // while the function runs.
    return Invoke(function, Make<kIndices, Types>(arguments)...);
  }

  template <typename... Parameters>
  static uint32_t Invoke(Function function, Parameters&&... parameters) {
    // All parameters are tested before the first Get, so the function either runs with good
    // arguments or not at all. With no parameters the fold is true.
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

template <Form kForm, typename Result, typename... Types>
constexpr std::span<const BufferRule> BuffersOf(Result (*)(Types...)) {
  return Marshaller<kForm, Result, Types...>::Buffers();
}

/// The handler of a row's token.
template <Form kForm, auto kFunction>
void CallSystemFunction(Cursors& cursors) {
  constexpr size_t kArgumentCount = kForm.widths.count;
  // Dropping moves valueTop but leaves the values in place, so the first argument is at valueTop +
  // 1. The result is pushed after the call, since it goes into that same slot.
  cursors.Drop(kArgumentCount);
  const int32_t result = Marshal<kForm>(kFunction, cursors.valueTop + 1);
  cursors.PushLong(result);
}

}  // namespace zem::winapi

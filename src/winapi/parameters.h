#pragma once

// How each type of parameter is made from a program's argument.
//
//   a number, a truth value, a handle   the argument itself; an int of width W has a sign
//   Point                               a long, with x in the low word
//   T& and const T&                     the address of a record
//   T* and optional<T>                  the same, or 0
//   string_view                         the address of a zero-terminated text; 0 is the empty one
//   span<T>                             the address of as many elements as the row's rule for it
//                                       gives, or of the rest of the block if the function measures
//                                       them itself; 0 is the empty span
//
// A text or a span is Counted instead if the row has a W behind it that the signature lacks. What
// each kind of parameter asks of its buffer is told in buffer_rules.h.
//
// A Parameter<T> lives as long as the call. If one is not good, the function is not called.

#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/value_slot.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/resource_name.h"
#include "winapi/buffer_rules.h"

namespace zem::winapi {

/// The last columns of a row.
struct Options {
  int32_t failure = 0;      ///< The result if an address is bad.
  bool takesAtoms = false;  ///< In place of a text, an atom may stand in the low word.
  /// The rules for the buffers that the types of the parameters do not tell.
  BufferRule buffers[3] = {};

  /// The index of the rule for that argument, or the number of rules if it has none. Compile-time
  /// checks ask this, where comparing an address with null may not count as a constant.
  constexpr size_t IndexOfRule(size_t position) const {
    size_t index = 0;
    while (index < std::size(buffers) && buffers[index].position != position) ++index;
    return index;
  }

  constexpr bool HasRuleFor(size_t position) const {
    return IndexOfRule(position) < std::size(buffers);
  }

  /// Only for an argument that has one.
  constexpr const BufferRule& RuleFor(size_t position) const {
    return buffers[IndexOfRule(position)];
  }
};

/// One argument, and what its row says about it.
struct Argument {
  const ValueSlot* arguments;
  size_t position;
  char width;
  Options options;

  uint32_t Value() const { return arguments[position].Address(); }
  uint16_t Following() const { return LowWord(arguments[position + 1].Address()); }
};

template <typename T>
struct Counted;

template <typename T>
class Parameter;

/// For the parameters that cannot be bad. `kWidths` are the widths that they can be made from.
template <typename T>
class ValueParameter {
 public:
  explicit ValueParameter(T value) : value_(std::move(value)) {}

  bool IsGood() const { return true; }
  const T& Get() const { return value_; }

 private:
  T value_;
};

template <std::integral T>
class Parameter<T> : public ValueParameter<T> {
 public:
  // The compiler cannot tell an int, which stands for 16 bits, from an int32_t.
  static constexpr std::string_view kWidths = std::is_same_v<T, int> ? "WL"
                                              : sizeof(T) == 4       ? "L"
                                                                     : "W";

  explicit Parameter(Argument argument)
      : ValueParameter<T>(argument.width == 'W'
                              ? static_cast<T>(static_cast<int16_t>(argument.Value()))
                              : static_cast<T>(argument.Value())) {}
};

template <typename Tag>
class Parameter<Handle<Tag>> : public ValueParameter<Handle<Tag>> {
 public:
  static constexpr std::string_view kWidths = "W";

  explicit Parameter(Argument argument)
      : ValueParameter<Handle<Tag>>(Handle<Tag>(LowWord(argument.Value()))) {}
};

template <>
class Parameter<Point> : public ValueParameter<Point> {
 public:
  static constexpr std::string_view kWidths = "L";

  explicit Parameter(Argument argument) : ValueParameter(Point::Unpack(argument.Value())) {}
};

/// A number, or a text that must end inside its block.
template <>
class Parameter<const ResourceName&> : public ValueParameter<ResourceName> {
 public:
  static constexpr std::string_view kWidths = "L";

  explicit Parameter(Argument argument)
      : ValueParameter(ResourceName::FromFar(argument.Value())),
        isGood_(ResourceName::CanRead(argument.Value())) {}

  bool IsGood() const { return isGood_; }

 private:
  bool isGood_;
};

/// For the parameters that are made from an address.
class AddressParameter {
 public:
  static constexpr std::string_view kWidths = "L";

  AddressParameter() = default;
  AddressParameter(const AddressParameter&) = delete;

  bool IsGood() const { return isGood_; }

 protected:
  bool isGood_ = false;
};

/// A program's record need not be aligned, so the function works on a copy. That goes back only if
/// it has changed, lest it undo what a callback has stored there meanwhile.
template <typename T>
class Parameter<T*> : public AddressParameter {
 public:
  explicit Parameter(Argument argument)
      : address_(argument.Value()), record_(CheckedRead<Record>(address_)), asRead_(record_) {
    isGood_ = record_ || address_ == 0;
  }

  ~Parameter() {
    if constexpr (!std::is_const_v<T>) {
      if (record_ && std::memcmp(&*record_, &*asRead_, sizeof(T)) != 0) {
        CheckedWrite(address_, *record_);
      }
    }
  }

  T* Get() { return record_ ? &*record_ : nullptr; }

 private:
  using Record = std::remove_const_t<T>;

  FarAddress address_;
  std::optional<Record> record_;
  std::optional<Record> asRead_;
};

template <typename T>
class Parameter<T&> : public Parameter<T*> {
 public:
  explicit Parameter(Argument argument) : Parameter<T*>(argument) {
    this->isGood_ = Parameter<T*>::Get() != nullptr;
  }

  T& Get() { return *Parameter<T*>::Get(); }
};

template <typename T>
class Parameter<std::optional<T>> : public Parameter<const T*> {
 public:
  explicit Parameter(Argument argument) : Parameter<const T*>(argument) {}

  std::optional<T> Get() {
    const T* record = Parameter<const T*>::Get();
    return record != nullptr ? std::optional(*record) : std::nullopt;
  }
};

template <>
class Parameter<std::string_view> : public AddressParameter {
 public:
  explicit Parameter(Argument argument);

  std::string_view Get() const { return text_; }

 private:
  std::string atomName_;
  std::string_view text_;
};

template <>
class Parameter<std::optional<std::string_view>> : public AddressParameter {
 public:
  explicit Parameter(Argument argument);

  std::optional<std::string_view> Get() const { return text_; }

 private:
  std::optional<std::string_view> text_;
};

/// A count of -1 stands for all of a zero-terminated text.
template <>
class Parameter<Counted<std::string_view>> : public AddressParameter {
 public:
  explicit Parameter(Argument argument);

  std::string_view Get() const { return text_; }

 private:
  std::string_view text_;
};

/// Elements are used where they lie, unless they are not aligned.
template <typename T>
class Parameter<std::span<T>> : public AddressParameter {
 public:
  explicit Parameter(Argument argument)
      : Parameter(argument.Value(),
                  CountFor(argument.options.RuleFor(argument.position), argument.arguments)) {
    // Where the function measures the elements itself, 0 is the empty span.
    const BufferRule& rule = argument.options.RuleFor(argument.position);
    isGood_ =
        isGood_ && ((address_ == 0 && rule.IsMeasured()) || KeepsRule(rule, argument.arguments));
  }

  ~Parameter() {
    if (std::is_const_v<T> || copy_.empty()) return;
    std::memcpy(FarBytes(address_), copy_.data(), elements_.size_bytes());
  }

  std::span<T> Get() const { return elements_; }

 protected:
  Parameter(FarAddress address, uint32_t count) : address_(address) {
    isGood_ = count <= CountAt(address);
    if (!isGood_ || count == 0) return;
    if (address % alignof(T) == 0) {
      elements_ = {reinterpret_cast<T*>(FarBytes(address)), count};
    } else {
      copy_.resize(count);
      elements_ = copy_;
      std::memcpy(static_cast<void*>(copy_.data()), FarBytes(address), elements_.size_bytes());
    }
  }

 private:
  /// What the rule asks for; as much as there is if the function measures it itself.
  static uint32_t CountFor(const BufferRule& rule, const ValueSlot* arguments) {
    const FarAddress address = arguments[rule.position].Address();
    // Whether 0 may stand for no elements is the rule's to say.
    if (address == 0) return 0;
    if (rule.IsMeasured()) return CountAt(address);
    const uint32_t count = BytesOf(rule.extent, arguments) / sizeof(T);
    if (rule.access == Access::FillsAtMost) return std::min(count, CountAt(address));
    return count;
  }

  /// Only bytes come in greater numbers than a word can count.
  static uint32_t CountAt(FarAddress address) {
    const uint32_t count = BytesLeftInBlock(address) / sizeof(T);
    return sizeof(T) == 1 ? count : std::min<uint32_t>(count, UINT16_MAX);
  }

  FarAddress address_;
  std::vector<std::remove_const_t<T>> copy_;
  std::span<T> elements_;
};

template <typename T>
class Parameter<Counted<std::span<T>>> : public Parameter<std::span<T>> {
 public:
  explicit Parameter(Argument argument)
      : Parameter<std::span<T>>(argument.Value(), argument.Following()) {}
};

}  // namespace zem::winapi

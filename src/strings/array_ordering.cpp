// The statements that move the elements of an array: INSERT, DELETE, QSORT and SSORT.

#include <algorithm>
#include <optional>

#include "numbers/double_bits.h"
#include "strings/array_access.h"
#include "strings/handler_groups.h"
#include "strings/string_stack.h"
#include "strings/translation_table.h"

namespace zem::strings {
namespace {

/// Points the blocks of a string array back at their descriptors, after those have been moved.
void RestoreOwners(const ArrayView& array, uint32_t first, uint32_t end) {
  for (uint32_t i = first; i < end; ++i) {
    const FarAddress descriptor = array.Data() + i * kStringDescriptorBytes;
    const FarAddress block = BlockOf(descriptor);
    // The empty string has no owner, and a spoilt descriptor may point at anything.
    if (OwnerOf(block) - array.Data() < array.Bytes().size()) OwnerOf(block) = descriptor;
  }
}

/// The elements from the one that INSERT or DELETE names to the last.
struct Tail {
  ArrayView array;
  uint32_t first;
  size_t elementBytes;

  std::span<uint8_t> Bytes() const { return array.Bytes().subspan(first * elementBytes); }
  bool HoldsStrings() const { return array.Type() == ArrayElementType::String; }
};

// array, index
Tail PopTail(Cursors& cursors) {
  const ValueSlot index = cursors.Pop();
  const ArrayView array = PopArray(cursors);
  if (array.Type() == ArrayElementType::Bool) RaiseError(ERR_ARRAY_TYPE);
  if (array.Dimensions() != 1) RaiseError(ERR_NOT_ONE_DIMENSIONAL);
  if (array.IsChunked()) RaiseError(ERR_ARRAY_TOO_LARGE);
  return {array, CheckedIndex(index, array.Count()), array.Bytes().size() / array.Count()};
}

// DELETE a(i)
void CmdDelete(Cursors& cursors) {
  const Tail tail = PopTail(cursors);
  const std::span<uint8_t> bytes = tail.Bytes();
  if (tail.HoldsStrings()) {
    ReleaseString(tail.array.String(tail.first));
  } else {
    std::fill_n(bytes.begin(), tail.elementBytes, 0);
  }
  // The emptied element becomes the last one.
  const auto emptied = Load<ValueSlot>(bytes.data());
  std::memmove(bytes.data(), bytes.data() + tail.elementBytes, bytes.size() - tail.elementBytes);
  std::memcpy(bytes.last(tail.elementBytes).data(), &emptied, tail.elementBytes);
  if (tail.HoldsStrings()) RestoreOwners(tail.array, tail.first, tail.array.Count());
}

// INSERT a(i) = value
void CmdInsert(Cursors& cursors) {
  const bool isString = cursors.Top(2).Detail() == static_cast<uint8_t>(ArrayElementType::String);
  const ValueSlot value = cursors.Pop();
  // A copy, because the value may be one of the elements that are about to move.
  const std::string text(isString ? TakeStringView(value) : "");
  const Tail tail = PopTail(cursors);
  const std::span<uint8_t> bytes = tail.Bytes();
  if (isString) ReleaseString(tail.array.String(tail.array.Count() - 1));
  std::memmove(bytes.data() + tail.elementBytes, bytes.data(), bytes.size() - tail.elementBytes);
  if (isString) {
    BindEmptyString(tail.array.String(tail.first));
    RestoreOwners(tail.array, tail.first, tail.array.Count());
    AssignText(tail.array.String(tail.first), text);
  } else {
    std::memcpy(bytes.data(), &value, tail.elementBytes);
  }
}

/// What the element types have in common in a sort.
struct SortJob {
  ArrayView array;
  size_t count;
  bool descending;
  int32_t* companion;  ///< null if there is none
};

/// The order of equal elements shows in a companion array, so the gaps must stay as they are.
template <typename T, typename Less>
void ShellSort(T* elements, size_t count, int32_t* companion, Less less) {
  for (size_t gap = std::max<size_t>((count - 1) / 2, 1); gap > 0; gap /= 2) {
    for (size_t i = gap; i < count; ++i) {
      for (size_t j = i; j >= gap && less(elements[j], elements[j - gap]); j -= gap) {
        std::swap(elements[j], elements[j - gap]);
        if (companion != nullptr) std::swap(companion[j], companion[j - gap]);
      }
    }
  }
}

template <typename T, typename Less = std::less<>>
void Sort(const SortJob& job, Less less = {}) {
  T* elements = job.array.Elements<T>().data();
  if (job.descending) {
    ShellSort(elements, job.count, job.companion, [&less](T a, T b) { return less(b, a); });
  } else {
    ShellSort(elements, job.count, job.companion, less);
  }
}

/// Orders string blocks by the characters from `start` on, and then by length.
/// compare(a, b, n) does what memcmp does.
template <typename Compare>
auto BlockLess(size_t start, Compare compare) {
  return [start, compare](FarAddress a, FarAddress b) {
    const size_t shorter = std::min<size_t>(LengthOf(a), LengthOf(b));
    const int order = shorter <= start ? 0
                                       : compare(BlockCharacters(a) + start,
                                                 BlockCharacters(b) + start, shorter - start);
    return order != 0 ? order < 0 : LengthOf(a) < LengthOf(b);
  };
}

void SortStrings(const SortJob& job, size_t start, const std::optional<TranslationTable>& table) {
  const auto plain = [](const char* a, const char* b, size_t n) { return std::memcmp(a, b, n); };
  const auto collated = [&table](const char* a, const char* b, size_t n) {
    int order = 0;
    for (size_t i = 0; i < n && order == 0; ++i) order = (*table)(a[i]) - (*table)(b[i]);
    return order;
  };
  if (table) {
    Sort<FarAddress>(job, BlockLess(start, collated));
  } else {
    Sort<FarAddress>(job, BlockLess(start, plain));
  }
  RestoreOwners(job.array, 0, static_cast<uint32_t>(job.count));
}

ArrayView SortOperand(const ValueSlot& slot) {
  const ArrayView array(slot);
  if (array.Dimensions() != 1 || array.IsChunked()) RaiseError(ERR_MATRIX);
  return array;
}

// array, order, table or 0, start, count, companion or 0
void SortArray(Cursors& cursors) {
  const ValueSlot companionSlot = cursors.Pop();
  const auto [start, limit] = cursors.PopArguments<2, uint16_t>();
  const ValueSlot tableSlot = cursors.Pop();
  const bool descending = cursors.PopLong() != 0;

  std::optional<TranslationTable> table;
  if (tableSlot.Address() != 0) table.emplace(SortOperand(tableSlot));
  const ArrayView array = SortOperand(cursors.Pop());
  if (array.Type() == ArrayElementType::Bool) RaiseError(ERR_MATRIX);
  SortJob job{array, std::min<size_t>(limit, array.Count()), descending, nullptr};
  if (companionSlot.Address() != 0) {
    const std::span<int32_t> companion = SortOperand(companionSlot).Elements<int32_t>();
    job.count = std::min(job.count, companion.size());
    job.companion = companion.data();
  }
  if (job.count < 2) return;

  switch (array.Type()) {
    case ArrayElementType::Float:
      return Sort<double>(job, [](double a, double b) { return OrderKey(a) < OrderKey(b); });
    case ArrayElementType::Long:
      return Sort<int32_t>(job);
    case ArrayElementType::Word:
      return Sort<int16_t>(job);
    case ArrayElementType::Byte:
      return Sort<uint8_t>(job);
    default:
      return SortStrings(job, start, table);
  }
}

}  // namespace

void InstallArrayOrdering(HandlerTable& table) {
  table.Add({
      {TK_DELETE, CmdDelete},
      {TK_INSERT, CmdInsert},
      {TK_QSORT, SortArray},
      {TK_SSORT, SortArray},
  });
}

}  // namespace zem::strings

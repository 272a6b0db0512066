#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/far_buffer.h"

namespace zem {

/// Where a line begins in the two streams of its block. Program files hold these as they are.
struct LineEntry {
  uint16_t tokenOffset = 0;
  uint16_t listingOffset = 0;
  int16_t kind = 0;  ///< a LineKind
};
static_assert(sizeof(LineEntry) == 6);

/// One line as a block holds it.
struct StoredLine {
  std::span<const uint16_t> code;  ///< without TK_END
  std::string_view listing;        ///< the listing form, padded to an even length
  int16_t kind = 0;
};

/// The lines of the main program, or of one procedure or function: their code, their listing forms
/// and a table of where each line begins. A change that cannot be made throws RunError and leaves
/// the block as it was.
class ProgramBlock {
 public:
  /// Offsets and jump targets are 16 bits wide, and TK_END stands behind the code.
  static constexpr size_t kMaxStreamBytes = 0xFFF8;

  ProgramBlock() = default;

  /// The table has an entry for each line and one for the end, and must fit the two streams.
  ProgramBlock(std::span<const uint16_t> code, std::string listing, std::vector<LineEntry> lines);

  int LineCount() const { return static_cast<int>(lines_.size()) - 1; }
  StoredLine Line(int index) const;

  /// An entry for each line, then one that holds the sizes of the streams.
  std::span<const LineEntry> LineTable() const { return lines_; }

  /// The structures that the lines before this one have opened and not closed.
  int DepthAt(int index) const;

  /// False until the first line is stored.
  bool HasTokenStream() const { return static_cast<bool>(tokens_); }

  /// Offset 0 of a selector that is the block's own; 0 without a token stream.
  FarAddress CodeAddress() const { return tokens_.Address(); }

  /// The token stream, in far memory, without the TK_END that follows it.
  std::span<uint16_t> Code() const;

  /// The token stream with a fresh TK_END as its last word; empty without a token stream.
  std::span<uint16_t> TerminatedCode();

  std::string_view Listing() const { return listing_; }

  /// False in a run-only program.
  bool HasListing() const { return HasTokenStream() && (!listing_.empty() || Code().empty()); }

  /// Puts the line in the place of `count` lines from `index` on.
  void Replace(int index, int count, const StoredLine& line);

  /// Inserts a line without code or text. It takes no far memory, so it cannot fail.
  void InsertEmpty(int index, int16_t kind);

  void Remove(int index, int count);

  /// Appends another block's lines, from `first` on.
  void Append(const ProgramBlock& other, int first);

  /// The editor shows only the header line.
  bool folded = false;

 private:
  void Reserve(size_t tokenBytes, size_t listingBytes);
  void ReplaceStreams(int index, int count, std::span<const uint16_t> code,
                      std::string_view listing);

  FarBuffer tokens_;
  std::string listing_;
  std::vector<LineEntry> lines_ = {LineEntry{}};
  mutable std::vector<int> depths_ = {0};  ///< DepthAt of the first lines, as far as it is known
};

}  // namespace zem

/*
 * Keeps a block's lines in two streams, code in far memory and listing text in a string, with a
 * table whose last entry marks their ends. Replace makes a change in steps: Reserve makes room or
 * throws, then Remove, InsertEmpty and ReplaceStreams shift the streams and correct the table.
 * Append is a run of such replacements at the end. Nesting depths are worked out on demand and cut
 * back when lines change.
 */
#include "program/program_block.h"

#include <algorithm>

#include "common/error.h"
#include "common/far_blocks.h"
#include "common/token.h"
#include "compiler/compiled_line.h"

namespace zem {
namespace {

constexpr size_t kWordBytes = sizeof(uint16_t);
constexpr size_t kGrowthBytes = 64;

int DepthChangeOf(const LineEntry& line) {
  const auto kind = static_cast<LineKind>(line.kind);
  return kind == LineKind::Opener ? 1 : kind == LineKind::Closer ? -1 : 0;
}

}  // namespace

ProgramBlock::ProgramBlock(std::span<const uint16_t> code, std::string listing,
                           std::vector<LineEntry> lines)
    : listing_(std::move(listing)), lines_(std::move(lines)) {
  // Code() takes its length from the table's last entry, so that entry must match the code given.
  Reserve(code.size_bytes(), listing_.size());
  std::copy(code.begin(), code.end(), Code().begin());
}

StoredLine ProgramBlock::Line(int index) const {
  const LineEntry& line = lines_[index];
  const LineEntry& next = lines_[index + 1];
  return {Code().first(next.tokenOffset / kWordBytes).subspan(line.tokenOffset / kWordBytes),
          Listing().substr(line.listingOffset, next.listingOffset - line.listingOffset), line.kind};
}

int ProgramBlock::DepthAt(int index) const {
  // Goes on from the last depth known. An opener, an ordinary line and a closer have depths 0, 1
  // and 1, and the line behind them 0: the closer still counts as inside.
  for (int known = static_cast<int>(depths_.size()) - 1; known < index; ++known) {
    depths_.push_back(depths_.back() + DepthChangeOf(lines_[known]));
  }
  return depths_[index];
}

std::span<uint16_t> ProgramBlock::Code() const {
  return {reinterpret_cast<uint16_t*>(FarBytes(CodeAddress())),
          lines_.back().tokenOffset / kWordBytes};
}

std::span<uint16_t> ProgramBlock::TerminatedCode() {
  if (!HasTokenStream()) return {};
  // Reserve keeps one word beyond the code, so the longer span stays inside the buffer.
  const std::span code(Code().data(), Code().size() + 1);
  code.back() = TK_END;
  return code;
}

void ProgramBlock::Replace(int index, int count, const StoredLine& line) {
  const LineEntry& first = lines_[index];
  const LineEntry& end = lines_[index + count];
  // The line must not come from this block: making room may move the code, and Remove shifts both
  // streams.
  Reserve(Code().size_bytes() - (end.tokenOffset - first.tokenOffset) + line.code.size_bytes(),
          listing_.size() - (end.listingOffset - first.listingOffset) + line.listing.size());
  Remove(index, count);
  InsertEmpty(index, line.kind);
  ReplaceStreams(index, 1, line.code, line.listing);
}

void ProgramBlock::InsertEmpty(int index, int16_t kind) {
  // A copy of the offsets found here gives the new line zero length; ReplaceStreams can then fill
  // it.
  const LineEntry entry = {lines_[index].tokenOffset, lines_[index].listingOffset, kind};
  lines_.insert(lines_.begin() + index, entry);
  // A depth depends on earlier lines only, so those up to and including this index stay valid.
  depths_.resize(std::min<size_t>(depths_.size(), index + 1));
}

void ProgramBlock::Remove(int index, int count) {
  if (count == 0) return;
  ReplaceStreams(index, count, {}, {});
  lines_.erase(lines_.begin() + index, lines_.begin() + index + count);
  depths_.resize(std::min<size_t>(depths_.size(), index + 1));
}

void ProgramBlock::Append(const ProgramBlock& other, int first) {
  const LineEntry& start = other.lines_[first];
  // Asks for the room of all lines at once, so that the loop cannot run short of far memory
  // halfway.
  Reserve(Code().size_bytes() + other.Code().size_bytes() - start.tokenOffset,
          listing_.size() + other.listing_.size() - start.listingOffset);
  for (int index = first; index < other.LineCount(); ++index) {
    Replace(LineCount(), 0, other.Line(index));
  }
}

/// The only step of a change that can fail, so it comes first.
void ProgramBlock::Reserve(size_t tokenBytes, size_t listingBytes) {
  if (tokenBytes > kMaxStreamBytes || listingBytes > kMaxStreamBytes) {
    ThrowRunError(ERR_OUT_OF_MEMORY);
  }
  const size_t needed = tokenBytes + kWordBytes;
  if (needed <= tokens_.Size()) return;
  // Rounds up to steps of 64: 64 bytes of code need 66 with the end word and get 128.
  const size_t steps = (needed + kGrowthBytes - 1) / kGrowthBytes;
  ResizeFarBlock(tokens_, static_cast<int32_t>(steps * kGrowthBytes));
}

/// Replaces the code and text of `count` lines and corrects the entries behind them.
void ProgramBlock::ReplaceStreams(int index, int count, std::span<const uint16_t> code,
                                  std::string_view listing) {
  const LineEntry first = lines_[index];
  const LineEntry end = lines_[index + count];
  const size_t oldTokenBytes = end.tokenOffset - first.tokenOffset;
  const size_t oldListingBytes = end.listingOffset - first.listingOffset;

  uint8_t* const start = FarBytes(CodeAddress() + first.tokenOffset);
  // Code() still has the old length here, so the tail must move before the table is corrected.
  std::memmove(start + code.size_bytes(), start + oldTokenBytes,
               Code().size_bytes() - end.tokenOffset);
  if (!code.empty()) std::memcpy(start, code.data(), code.size_bytes());
  listing_.replace(first.listingOffset, oldListingBytes, listing);

  for (LineEntry& line : std::span(lines_).subspan(index + count)) {
    line.tokenOffset = static_cast<uint16_t>(line.tokenOffset - oldTokenBytes + code.size_bytes());
    line.listingOffset =
        static_cast<uint16_t>(line.listingOffset - oldListingBytes + listing.size());
  }
  TerminatedCode();
}

}  // namespace zem

#include "program/line_of_address.h"

#include <algorithm>

#include "program/listing_form.h"
#include "program/program_store.h"

namespace zem {
namespace {

std::optional<LineOfAddress> FindInBlock(const ProgramBlock& block, int firstLine,
                                         uint16_t offset) {
  const std::span<const LineEntry> lines = block.LineTable();
  const auto next =
      std::partition_point(lines.begin(), lines.end(),
                           [offset](const LineEntry& line) { return line.tokenOffset < offset; });
  if (next == lines.begin() || next == lines.end()) return std::nullopt;
  const auto line = next - 1;
  return LineOfAddress{firstLine + static_cast<int>(line - lines.begin()),
                       block.CodeAddress() + line->tokenOffset,
                       block.CodeAddress() + next->tokenOffset};
}

}  // namespace

std::optional<LineOfAddress> FindLineOfAddress(FarAddress address) {
  gProgramModified = true;
  int firstLine = 0;
  for (const ProgramBlock& block : ProgramBlocks()) {
    if (SelectorOf(block.CodeAddress()) == SelectorOf(address)) {
      return FindInBlock(block, firstLine, OffsetOf(address));
    }
    firstLine += block.LineCount();
  }
  return std::nullopt;
}

std::string GetLineTextOfAddress(FarAddress address) {
  const auto line = FindLineOfAddress(address);
  return line ? ListLine(line->number) : "";
}

}  // namespace zem

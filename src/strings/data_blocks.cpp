/*
 * Keeps a set of the selectors it hands out. A selector leaves that set before its block is freed,
 * so freeing it twice does nothing the second time unless it was handed out again.
 */
#include "strings/data_blocks.h"

#include <set>

#include "common/far_blocks.h"

namespace zem::strings {
namespace {

std::set<Selector> gDataBlocks;

}  // namespace

Selector AllocDataBlock(uint32_t bytes) {
  const Selector selector = AllocGlobalParagraphsChecked(ParagraphsFor(bytes));
  gDataBlocks.insert(selector);
  return selector;
}

bool IsDataBlock(Selector selector) {
  return gDataBlocks.contains(selector);
}

void FreeDataBlock(Selector selector) {
  if (gDataBlocks.erase(selector) != 0) FreeGlobalBlock(selector);
}

void FreeAllDataBlocks() {
  for (Selector selector : gDataBlocks) FreeGlobalBlock(selector);
  gDataBlocks.clear();
}

}  // namespace zem::strings

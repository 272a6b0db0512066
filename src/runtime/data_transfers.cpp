// Bytes, blocks of memory and string arrays, to and from files.

#include <algorithm>

#include "common/far_blocks.h"
#include "runtime/channel_input.h"
#include "runtime/file_name.h"
#include "runtime/handler_groups.h"
#include "runtime/print.h"
#include "strings/array.h"

namespace zem::runtime {
namespace {

// BLOAD reads at most this much of a file, 1048576 bytes.
constexpr size_t kMaxLoadBytes = size_t{1} << 20;
// Counts wrap at 32768: 32770 asks for 2 characters, and -1, taken as unsigned, for 32767.
constexpr uint32_t kInputStringModulus = 0x8000;

// INP(#n), INP&(#n) and INP%(#n)
template <typename Integer>
void FnReadInteger(Cursors& cursors) {
  // The type sets both the number of bytes read and the sign: two bytes FF FF as int16_t push -1,
  // while a single byte FF as uint8_t pushes 255.
  std::array<uint8_t, sizeof(Integer)> bytes;
  ReadChannelBlock(LookupChannel(PopChannelNumber(cursors)), bytes);
  cursors.PushLong(Load<Integer>(bytes.data()));
}

// INPUT$(count, #n)
void FnReadString(Cursors& cursors) {
  const uint16_t number = PopChannelNumber(cursors);
  const uint32_t count = static_cast<uint32_t>(cursors.PopLong()) % kInputStringModulus;
  // The result is pushed first and then filled in place. A count of 0 raises ERR_END_OF_FILE on a
  // file, but gives an empty string on a device.
  const std::span<char> text = PushNewString(cursors, count);
  ReadChannelBlock(LookupChannel(number), {reinterpret_cast<uint8_t*>(text.data()), text.size()});
}

// BGET #n, address, length
void CmdBlockGet(Cursors& cursors) {
  const auto [address, length] = cursors.PopArguments<2, uint32_t>();
  // Only a file refuses lengths of 65536 and more. On a device the high word is dropped, so 65537
  // reads one byte.
  if (gCurrentChannel->file && HighWord(length) != 0) RaiseError(ERR_BAD_ADDRESS);
  ReadChannelBlock(*gCurrentChannel, LoadCheckedFarPointer(address, LowWord(length)));
}

// BPUT #n, address, length
void CmdBlockPut(Cursors& cursors) {
  const auto [address, length] = cursors.PopArguments<2, uint32_t>();
  // The length is passed on whole here, not cut to its low word as in BGET and BSAVE.
  PrintText(AsText(LoadCheckedFarPointer(address, length)));
}

// BSAVE name, address, length
void CmdBlockSave(Cursors& cursors) {
  const auto [address, length] = cursors.PopArguments<2, uint32_t>();
  const std::string name = PopFileName(cursors);
  // The address is resolved before the file is opened for writing.
  const std::string_view block = AsText(LoadCheckedFarPointer(address, LowWord(length)));
  auto file = FileStream::Open(name, StreamMode::Write);
  // Close is called by hand because its result counts as well; the destructor could not report a
  // failure.
  if (!file || block.empty() || Failed((*file)->Write(block)) || Failed((*file)->Close())) {
    RaiseError(ERR_BSAVE_BLOAD);
  }
}

// BLOAD name, address
void CmdBlockLoad(Cursors& cursors) {
  const FarAddress address = cursors.PopAddress();
  auto file = FileStream::Open(PopFileName(cursors), StreamMode::Read);
  if (!file) RaiseError(ERR_BSAVE_BLOAD);
  // The statement has no length argument, so the file's own size decides how much memory is
  // filled.
  const auto length = std::clamp<int64_t>((*file)->Length(), 0, kMaxLoadBytes);
  (*file)->Read(LoadCheckedFarPointer(address, static_cast<uint32_t>(length)));
}

/// The first elements of a string array, as STORE and RECALL name them.
struct Lines {
  ArrayView array;
  uint32_t count;
};

// array, count; a count of -1 means all
Lines PopLines(Cursors& cursors) {
  // Cutting to 16 bits turns -1 into 65535, the mark for all elements.
  const auto limit = static_cast<uint16_t>(cursors.PopLong());
  const ArrayView array = PopArray(cursors);
  if (array.Dimensions() != 1) RaiseError(ERR_BAD_ADDRESS);
  // A limit of 10 on an array of 4 elements gives 4.
  return {array, limit == UINT16_MAX ? array.Count() : std::min<uint32_t>(limit, array.Count())};
}

// STORE #n, a$(), count
void CmdStore(Cursors& cursors) {
  const Lines lines = PopLines(cursors);
  for (uint32_t i = 0; i < lines.count; ++i) {
    PrintText(TextOf(lines.array.String(i)));
    FinishPrintLine();
  }
}

// RECALL #n, a$(), count: leaves the number of lines read
void CmdRecall(Cursors& cursors) {
  const Lines lines = PopLines(cursors);
  uint32_t read = 0;
  while (read < lines.count) {
    // The end of the file just ends the loop. A line of 600 characters fills three elements, with
    // 261, 261 and 78.
    const auto line = ReadChannelLineOrEnd(*gCurrentChannel);
    if (!line) break;
    // The text must be assigned before the next read, which reuses the buffer behind the view.
    // Elements that get no line keep their old text.
    AssignText(lines.array.String(read++), *line);
  }
  cursors.PushLong(static_cast<int32_t>(read));
}

}  // namespace

void InstallDataTransfers(HandlerTable& table) {
  table.Add({
      {TK_INP_CHANNEL_BYTE, FnReadInteger<uint8_t>},
      {TK_INP_CHANNEL_WORD, FnReadInteger<int16_t>},
      {TK_INP_CHANNEL_LONG, FnReadInteger<int32_t>},
      {TK_INPUT_STR_CHANNEL, FnReadString},
      {TK_BGET, CmdBlockGet},
      {TK_BPUT, CmdBlockPut},
      {TK_BSAVE, CmdBlockSave},
      {TK_BLOAD, CmdBlockLoad},
      {TK_STORE, CmdStore},
      {TK_RECALL, CmdRecall},
  });
}

}  // namespace zem::runtime

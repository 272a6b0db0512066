// Opening and closing channels, and positions in their files.

#include "runtime/channels.h"
#include "runtime/file_name.h"
#include "runtime/handler_groups.h"

namespace zem::runtime {
namespace {

constexpr int32_t kEofOfNoChannel = -2;

/// Null unless the number is that of a channel with an open file.
FileStream* PopFile(Cursors& cursors) {
  const Channel* channel = FindChannel(PopChannelNumber(cursors));
  return channel != nullptr ? channel->file.get() : nullptr;
}

// OPEN mode, #n, name, record length
void CmdOpen(Cursors& cursors) {
  const auto recordLength = static_cast<uint16_t>(cursors.PopLong());
  const std::string name = PopFileName(cursors);
  const uint16_t number = PopChannelNumber(cursors);
  OpenChannel(static_cast<char>(cursors.PopLong()), number, name, recordLength);
}

// CLOSE #n
void CmdClose(Cursors& cursors) {
  CloseChannel(PopChannelNumber(cursors));
}

// CLOSE
void CmdCloseAll(Cursors&) {
  CloseAllChannels();
}

// _FILE(n)
void FnFileHandle(Cursors& cursors) {
  const Channel* channel = FindChannel(PopChannelNumber(cursors));
  if (channel == nullptr) return cursors.PushLong(0);
  cursors.PushLong(channel->file ? channel->file->Handle() : static_cast<int>(channel->device));
}

// EOF(#n)
void FnEndOfFile(Cursors& cursors) {
  if (cursors.Top().Get<uint16_t>() >= kChannelCount) return cursors.Top().SetLong(kEofOfNoChannel);
  FileStream* file = PopFile(cursors);
  cursors.PushTruth(file != nullptr && file->AtEnd());
}

// LOF(#n)
void FnLengthOfFile(Cursors& cursors) {
  const FileStream* file = PopFile(cursors);
  cursors.PushLong(file != nullptr ? static_cast<int32_t>(file->Length()) : 0);
}

// LOC(#n)
void FnPosition(Cursors& cursors) {
  const FileStream* file = PopFile(cursors);
  cursors.PushLong(file != nullptr ? static_cast<int32_t>(file->Position()) : 0);
}

// SEEK #n, position. A negative one counts from the end.
void CmdSeek(Cursors& cursors) {
  const int32_t position = cursors.PopLong();
  const SeekOrigin origin = position < 0 ? SeekOrigin::End : SeekOrigin::Start;
  if (gCurrentChannel->file) SeekInFile(*gCurrentChannel->file, position, origin);
}

// RELSEEK #n, offset
void CmdRelativeSeek(Cursors& cursors) {
  const int32_t offset = cursors.PopLong();
  if (gCurrentChannel->file) SeekInFile(*gCurrentChannel->file, offset, SeekOrigin::Current);
}

// TOUCH #n
void CmdTouch(Cursors& cursors) {
  FileStream* file = PopFile(cursors);
  if (file == nullptr) return;
  // Bytes that reached the file later would stamp it again, with the host's time.
  RaiseErrnoError(file->Flush());
  DosSetFileTime(file->Handle(), DosNow());
}

}  // namespace

void InstallChannelStatements(HandlerTable& table) {
  table.Add({
      {TK_OPEN, CmdOpen},
      {TK_CLOSE_CHANNEL, CmdClose},
      {TK_CLOSE_ALL, CmdCloseAll},
      {TK_FILE, FnFileHandle},
      {TK_EOF, FnEndOfFile},
      {TK_LOF, FnLengthOfFile},
      {TK_LOC, FnPosition},
      {TK_SEEK, CmdSeek},
      {TK_RELSEEK, CmdRelativeSeek},
      {TK_TOUCH, CmdTouch},
  });
}

}  // namespace zem::runtime

#include "runtime/channel_input.h"

#include "common/error.h"
#include "runtime/console_input.h"

namespace zem {
namespace {

/// Kept from one line to the next, so that reading does not allocate.
std::string gLine;

char ReadFileByte(FileStream& file) {
  const int byte = file.ReadByte();
  if (byte == FileStream::kEndOfFile) RaiseError(ERR_END_OF_FILE);
  return static_cast<char>(byte);
}

void DropLast(std::string& text, char character) {
  if (text.ends_with(character)) text.pop_back();
}

/// Reads into gLine; false if the file ended before the line did.
bool ReadFileLine(FileStream& file) {
  gLine.clear();
  while (!file.AtEnd()) {
    // One byte more than there is room for, since the line feed takes none.
    const size_t room = kMaxFileLineLength - gLine.size();
    const std::string_view ahead = file.Peek().substr(0, room + 1);
    const size_t lineFeed = ahead.find('\n');
    const std::string_view taken = ahead.substr(0, std::min(lineFeed, room));
    gLine.append(taken);
    file.Skip(taken.size());
    if (lineFeed != std::string_view::npos) {
      file.Skip(1);
      DropLast(gLine, '\r');
      return true;
    }
    if (ahead.size() > room) return true;
  }
  return gLine.size() == kMaxFileLineLength;
}

bool ReadLine(Channel& channel) {
  if (channel.file) return ReadFileLine(*channel.file);
  gLine = NextConsoleItem(kMaxItemLength);
  return true;
}

}  // namespace

uint8_t ReadChannelByte(Channel& channel) {
  return channel.file ? ReadFileByte(*channel.file) : ReadFromDevice(channel.device);
}

void ReadChannelBlock(Channel& channel, std::span<uint8_t> block) {
  if (!channel.file) {
    for (uint8_t& byte : block) byte = ReadFromDevice(channel.device);
  } else if (block.empty() || channel.file->Read(block) < block.size()) {
    RaiseError(ERR_END_OF_FILE);
  }
}

std::string ReadFileItem(FileStream& file) {
  const bool isQuoted = file.Peek().starts_with('"');
  if (isQuoted) file.Skip(1);
  std::string item;
  while (item.size() < kMaxItemLength) {
    const char character = ReadFileByte(file);
    if (character == '\n') {
      DropLast(item, '\r');
      break;
    }
    if (character == ',' && (!isQuoted || item.ends_with('"'))) break;
    item += character;
  }
  if (isQuoted) DropLast(item, '"');
  return item;
}

std::string_view ReadChannelLine(Channel& channel) {
  if (!ReadLine(channel)) RaiseError(ERR_END_OF_FILE);
  return gLine;
}

std::optional<std::string_view> ReadChannelLineOrEnd(Channel& channel) {
  if (!ReadLine(channel) && gLine.empty()) return std::nullopt;
  return gLine;
}

}  // namespace zem

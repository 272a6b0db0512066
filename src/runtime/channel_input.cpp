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

enum class LineEnd { LineFeed, Cut, EndOfInput };

/// Reads into gLine. The end of the file ends a line as a line feed does; EndOfInput means that
/// nothing was left to read.
LineEnd ReadFileLine(FileStream& file) {
  gLine.clear();
  bool hasBytes = false;
  while (!file.AtEnd()) {
    hasBytes = true;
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
      return LineEnd::LineFeed;
    }
    if (ahead.size() > room) return LineEnd::Cut;
  }
  if (gLine.size() == kMaxFileLineLength) return LineEnd::Cut;
  DropLast(gLine, '\r');
  return hasBytes ? LineEnd::LineFeed : LineEnd::EndOfInput;
}

/// The same rules on what a serial port receives. A Break that ends the wait gives EndOfInput,
/// with what has come so far in gLine.
LineEnd ReadPortLine(DeviceCode port) {
  gLine.clear();
  while (gLine.size() < kMaxFileLineLength) {
    const std::optional<uint8_t> byte = AwaitPortByte(port);
    if (!byte) return LineEnd::EndOfInput;
    if (*byte == '\n') {
      DropLast(gLine, '\r');
      return LineEnd::LineFeed;
    }
    gLine += static_cast<char>(*byte);
  }
  // As in a file, a line feed right behind a full line belongs to it.
  const std::optional<uint8_t> next = AwaitPortByte(port);
  if (next && *next != '\n') UngetPortByte(port, *next);
  if (next == '\n') DropLast(gLine, '\r');
  return LineEnd::Cut;
}

LineEnd ReadLine(Channel& channel) {
  if (channel.file) return ReadFileLine(*channel.file);
  if (IsSerialPort(channel.device)) return ReadPortLine(channel.device);
  gLine = NextConsoleItem(kMaxItemLength);
  return LineEnd::LineFeed;
}

/// An item of INPUT # from a source of bytes that gives nothing at its end. The end of a file ends
/// the last item, but not one that it finds before the first byte or inside quotes.
template <typename NextByte>
std::string ReadItem(NextByte nextByte, bool isFile) {
  std::string item;
  bool isFirst = true;
  bool isQuoted = false;
  while (item.size() < kMaxItemLength) {
    const std::optional<char> byte = nextByte();
    if (!byte) {
      DropLast(item, '\r');
      if (isFile && (isFirst || (isQuoted && !item.ends_with('"')))) RaiseError(ERR_END_OF_FILE);
      break;
    }
    if (std::exchange(isFirst, false) && *byte == '"') {
      isQuoted = true;
      continue;
    }
    if (*byte == '\n') {
      DropLast(item, '\r');
      break;
    }
    if (*byte == ',' && (!isQuoted || item.ends_with('"'))) break;
    item += *byte;
  }
  if (isQuoted) DropLast(item, '"');
  return item;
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

std::string ReadChannelItem(Channel& channel) {
  if (FileStream* file = channel.file.get()) {
    return ReadItem(
        [file]() -> std::optional<char> {
          const int byte = file->ReadByte();
          if (byte == FileStream::kEndOfFile) return std::nullopt;
          return static_cast<char>(byte);
        },
        true);
  }
  if (IsSerialPort(channel.device)) {
    return ReadItem(
        [port = channel.device]() -> std::optional<char> {
          const std::optional<uint8_t> byte = AwaitPortByte(port);
          if (!byte) return std::nullopt;
          return static_cast<char>(*byte);
        },
        false);
  }
  return NextConsoleItem(kMaxItemLength);
}

std::string_view ReadChannelLine(Channel& channel) {
  if (ReadLine(channel) == LineEnd::EndOfInput && channel.file) RaiseError(ERR_END_OF_FILE);
  return gLine;
}

std::optional<std::string_view> ReadChannelLineOrEnd(Channel& channel) {
  if (ReadLine(channel) == LineEnd::EndOfInput) return std::nullopt;
  return gLine;
}

}  // namespace zem

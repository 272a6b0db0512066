/*
 * Buffers a DOS file in one array that serves reading and writing in turn. Fill loads it after
 * flushing pending bytes, and WriteThrough takes over from the inline Write when the bytes do not
 * fit or the stream is not yet writing. While reading, the handle stands at the end of the
 * buffered bytes; while writing, at their start. Each change of direction and each seek must
 * therefore first bring the handle to the position that the caller sees.
 */
#include "platform/dos/file_stream.h"

#include <algorithm>

#include "platform/base/bytes.h"

namespace zem {
namespace {

constexpr FileHandle kClosed = -1;

/// After a seek, perhaps only one record is wanted.
constexpr size_t kReadAheadAfterSeek = 1024;

DosResult<FileHandle> OpenFor(std::string_view path, StreamMode mode) {
  switch (mode) {
    case StreamMode::Read:
      return DosOpen(path, FileAccess::Read);
    case StreamMode::Write:
      return DosOpen(path, FileAccess::Write, OpenAction::CreateOrTruncate);
    case StreamMode::Append:
      return DosOpen(path, FileAccess::Write, OpenAction::Append);
    case StreamMode::Update:
      return DosOpen(path, FileAccess::ReadWrite);
    case StreamMode::UpdateOrCreate:
      break;
  }
  return DosOpen(path, FileAccess::ReadWrite, OpenAction::OpenOrCreate);
}

}  // namespace

DosResult<std::unique_ptr<FileStream>> FileStream::Open(std::string_view path, StreamMode mode) {
  const auto file = OpenFor(path, mode);
  if (!file) return file.Error();
  return std::unique_ptr<FileStream>(new FileStream(*file, mode));
}

FileStream::FileStream(FileHandle file, StreamMode mode) : file_(file), mode_(mode) {
  if (mode == StreamMode::Append) Seek(0, SeekOrigin::End);
}

bool FileStream::Fill() {
  // A read has no way to return this error, so it is kept for the next Flush, which Seek, Close
  // and WriteThrough also call.
  unreported_ = Flush();
  writeLimit_ = 0;
  readNext_ = 0;
  readEnd_ = DosRead(file_, {reinterpret_cast<uint8_t*>(buffer_.data()), readAhead_}).ValueOr(0);
  // Steady reading after a seek soon gets full buffers again: 1024, 2048, 4096 and so on up to
  // 32768.
  readAhead_ = std::min(readAhead_ * 2, kBufferBytes);
  return readEnd_ != 0;
}

size_t FileStream::Read(std::span<uint8_t> destination) {
  size_t total = 0;
  while (total < destination.size() && !AtEnd()) {
    const size_t count = std::min(destination.size() - total, readEnd_ - readNext_);
    std::memcpy(&destination[total], &buffer_[readNext_], count);
    readNext_ += count;
    total += count;
  }
  return total;
}

void FileStream::GiveBackUnread() {
  if (readNext_ != readEnd_) {
    // Moves the handle back over what was read ahead but not taken, so that the next write lands
    // where the caller stopped reading.
    static_cast<void>(
        DosSeek(file_, -static_cast<int64_t>(readEnd_ - readNext_), SeekOrigin::Current));
  }
  readNext_ = readEnd_ = 0;
}

DosError FileStream::WriteThrough(std::string_view bytes) {
  // Write itself does not check the mode. It relies on writeLimit_ being 0 until this test has
  // been passed.
  if (mode_ == StreamMode::Read || file_ == kClosed) return DosError::InvalidHandle;
  GiveBackUnread();
  if (const DosError error = Flush(); Failed(error)) return error;
  if (mode_ == StreamMode::Append) Seek(0, SeekOrigin::End);
  // Must follow the seek, which sets the limit to 0. The buffer is empty now, so the call to Write
  // below fits and does not come back here.
  writeLimit_ = kBufferBytes;
  return bytes.size() > kBufferBytes ? DosWrite(file_, AsBytes(bytes)) : Write(bytes);
}

DosError FileStream::Seek(int64_t offset, SeekOrigin origin) {
  GiveBackUnread();
  // The seek goes ahead even if this fails. Flushing first also makes an offset from the current
  // position count from where the caller is.
  const DosError error = Flush();
  writeLimit_ = 0;
  readAhead_ = kReadAheadAfterSeek;
  const auto position = DosSeek(file_, offset, origin);
  if (Failed(error)) return error;
  return position ? DosError::None : DosError::InvalidArgument;
}

int64_t FileStream::Position() const {
  const auto position = DosSeek(file_, 0, SeekOrigin::Current);
  if (!position) return 0;
  // At most one of the two corrections is not zero. With the handle at 32768 and 100 of 32768
  // bytes taken, the result is 100; with it at 1000 and 50 bytes pending, 1050.
  return *position + static_cast<int64_t>(writeEnd_) - static_cast<int64_t>(readEnd_ - readNext_);
}

int64_t FileStream::Length() const {
  const auto position = DosSeek(file_, 0, SeekOrigin::Current);
  if (!position) return 0;
  const int64_t onDisk = DosSeek(file_, 0, SeekOrigin::End).ValueOr(0);
  static_cast<void>(DosSeek(file_, *position, SeekOrigin::Start));
  // Pending bytes may reach past the end: 100 bytes on disk, position 90 and 30 pending give 120.
  // Without pending bytes the position does not count, as a seek beyond the end does not lengthen
  // the file.
  return writeEnd_ == 0 ? onDisk : std::max(onDisk, *position + static_cast<int64_t>(writeEnd_));
}

DosError FileStream::Flush() {
  const DosError earlier = std::exchange(unreported_, DosError::None);
  if (writeEnd_ == 0) return earlier;
  // The count is cleared before the outcome is known, so bytes that fail are not tried again.
  const DosError error = DosWrite(file_, AsBytes({buffer_.data(), std::exchange(writeEnd_, 0)}));
  return Failed(earlier) ? earlier : error;
}

DosError FileStream::Close() {
  if (file_ == kClosed) return DosError::None;
  const DosError flushing = Flush();
  // With no room left in the buffer, a later Write goes to WriteThrough, which refuses a closed
  // file.
  readNext_ = readEnd_ = writeLimit_ = 0;
  // The handle is closed even if flushing failed, and forgotten, so the destructor may call Close
  // again.
  const DosError closing = DosClose(std::exchange(file_, kClosed));
  return Failed(flushing) ? flushing : closing;
}

}  // namespace zem

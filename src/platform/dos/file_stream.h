#pragma once

#include <array>
#include <cstring>
#include <memory>

#include "platform/dos/files.h"

namespace zem {

enum class StreamMode : uint8_t {
  Read,
  Write,  // Creates the file, or empties it.
  Append,
  Update,  // Reads and writes an existing file.
  UpdateOrCreate,
};

/// A buffered binary file. Reading and writing may follow each other freely.
class FileStream {
 public:
  static constexpr int kEndOfFile = -1;

  static DosResult<std::unique_ptr<FileStream>> Open(std::string_view path, StreamMode mode);

  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  /// Closes the file; call Close first to learn whether that worked.
  ~FileStream() { Close(); }

  /// The next byte, or kEndOfFile, which is also what a failed read gives.
  int ReadByte() { return AtEnd() ? kEndOfFile : static_cast<uint8_t>(buffer_[readNext_++]); }

  bool AtEnd() { return readNext_ == readEnd_ && !Fill(); }

  /// Some of the bytes that come next, without taking them; none only at the end of the file.
  std::string_view Peek() {
    if (AtEnd()) return {};
    return {&buffer_[readNext_], readEnd_ - readNext_};
  }

  /// Takes that many of the bytes that Peek has just given.
  void Skip(size_t count) { readNext_ += count; }

  /// Returns the number of bytes read.
  size_t Read(std::span<uint8_t> destination);

  [[nodiscard]] DosError Write(std::string_view bytes) {
    if (bytes.empty()) return DosError::None;
    if (bytes.size() > writeLimit_ - writeEnd_) return WriteThrough(bytes);
    std::memcpy(&buffer_[writeEnd_], bytes.data(), bytes.size());
    writeEnd_ += bytes.size();
    return DosError::None;
  }

  /// InvalidArgument means that there is no such position; any other error, that buffered bytes
  /// could not be written.
  DosError Seek(int64_t offset, SeekOrigin origin);

  int64_t Position() const;
  int64_t Length() const;

  /// Bytes that could not be written are dropped, so that each failure is reported once.
  DosError Flush();
  DosError Close();

  FileHandle Handle() const { return file_; }

 private:
  static constexpr size_t kBufferBytes = 32768;

  FileStream(FileHandle file, StreamMode mode);

  bool Fill();
  DosError WriteThrough(std::string_view bytes);
  void GiveBackUnread();

  // The buffer holds bytes read ahead or bytes to be written, never both.
  size_t readNext_ = 0;
  size_t readEnd_ = 0;
  size_t writeEnd_ = 0;
  size_t writeLimit_ = 0;  // 0 unless the stream is writing
  size_t readAhead_ = kBufferBytes;
  FileHandle file_;
  StreamMode mode_;
  DosError unreported_ = DosError::None;  // from the flush before a read
  std::array<char, kBufferBytes> buffer_;
};

}  // namespace zem

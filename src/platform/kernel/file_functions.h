#pragma once

// The file functions that programs call. Their handles are those of DOS, and -1 is failure.

#include <span>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

/// OFSTRUCT
struct OpenedFile {
  uint8_t bytes;
  uint8_t onFixedDisk;
  uint16_t errorCode;
  uint16_t date;
  uint16_t time;
  char path[128];
};
static_assert(sizeof(OpenedFile) == 136);

int OpenFile(std::string_view name, OpenedFile& opened, uint16_t style);

int _lopen(std::string_view path, int mode);
int _lcreat(std::string_view path, int attributes);
int _lclose(int file);
int32_t _llseek(int file, int32_t offset, int origin);
uint16_t _lread(int file, std::span<uint8_t> buffer);

/// Writing no bytes ends the file at its current position.
uint16_t _lwrite(int file, std::span<const uint8_t> bytes);

/// There are always as many handles as there can be; returns their number.
uint16_t SetHandleCount(uint16_t wanted);

/// Counting from A: as 0.
uint16_t GetDriveType(int drive);
uint8_t GetTempDrive(uint8_t letter);

/// With 0 for `unique`, finds a free number and creates the file. Returns the number, or 0. The
/// buffer has 144 bytes.
int GetTempFileName(uint8_t drive, std::string_view prefix, uint16_t unique, FarAddress buffer);

/// These two return the path's length; if it does not fit, the size needed, and copy nothing.
/// The Windows directory is the system directory too.
uint16_t GetWindowsDirectory(FarAddress buffer, uint16_t size);
uint16_t GetSystemDirectory(FarAddress buffer, uint16_t size);

}  // namespace zem

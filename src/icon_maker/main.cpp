// icon_maker PICTURE ICON: makes an icon file of 32 x 32 pixels in 16 colours from a picture that
// is written as text.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kBitsPerPixel = 4;
constexpr char kTransparent = '.';
// A letter's place here is its index in kColors, so both lists must keep the same order: R is at
// 9, and kColors[9] is 0xFF0000.
constexpr std::string_view kColorLetters = "kmgonptdsRGYBMCW";
constexpr uint32_t kColors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The 6 bytes of the directory's head and the 16 of its entry. The bitmap begins right after them.
constexpr uint32_t kDirectoryBytes = 22;
constexpr uint32_t kHeaderBytes = 40;
// 512 bytes of colours and 128 of mask, 640 in all. Rows of 16 and 4 bytes are already multiples
// of four and need no padding.
constexpr uint32_t kPlaneBytes = kSize * kSize * (kBitsPerPixel + 1) / 8;

using Picture = std::vector<std::string>;

// Lines that start with two slashes are comments. An empty line is kept as a row and later
// refused, and a file that cannot be opened gives no rows at all.
Picture ReadPicture(std::istream& text) {
  Picture rows;
  for (std::string line; std::getline(text, line);) {
    if (!line.starts_with("//")) rows.push_back(line);
  }
  return rows;
}

// WriteIcon relies on this check: its search for a letter must succeed, and WritePlane reads
// exactly kSize characters.
bool IsGoodRow(const std::string& row) {
  return row.size() == kSize &&
         row.find_first_not_of(std::string(kColorLetters) + kTransparent) == std::string::npos;
}

template <typename T>
void Write(std::ostream& file, std::initializer_list<T> numbers) {
  for (const T number : numbers) {
    for (size_t byte = 0; byte < sizeof number; ++byte) {
      // The lowest byte goes first on any machine. The colour 0x800000 thus becomes 00 00 80 00,
      // which is blue, green, red and a zero.
      file.put(static_cast<char>(number >> 8 * byte));
    }
  }
}

/// From the bottom row up, with the leftmost pixel in the highest bits.
void WritePlane(std::ostream& file, const Picture& rows, int bits, int (*valueOf)(char)) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    unsigned packed = 0;
    for (int x = 0; x < kSize; ++x) {
      // Older pixels move up beyond the low 8 bits, and the cast below drops them. With 4 bits,
      // "Rk" gives the byte 0x90.
      packed = packed << bits | valueOf((*row)[x]);
      if ((x + 1) * bits % 8 == 0) file.put(static_cast<char>(packed));
    }
  }
}

void WriteIcon(std::ostream& file, const Picture& rows) {
  // The directory, with its one entry.
  Write<uint16_t>(file, {0, 1, 1});
  Write<uint8_t>(file, {kSize, kSize, std::size(kColors), 0});
  Write<uint16_t>(file, {1, kBitsPerPixel});
  // The size is 40 + 64 + 640 = 744 bytes.
  Write<uint32_t>(file, {kHeaderBytes + sizeof kColors + kPlaneBytes, kDirectoryBytes});

  // The bitmap, whose height counts the mask too.
  Write<uint32_t>(file, {kHeaderBytes, kSize, 2 * kSize});
  Write<uint16_t>(file, {1, kBitsPerPixel});
  Write<uint32_t>(file, {0, kPlaneBytes, 0, 0, 0, 0});
  for (const uint32_t color : kColors) Write(file, {color});
  WritePlane(file, rows, kBitsPerPixel, [](char letter) {
    return letter == kTransparent ? 0 : static_cast<int>(kColorLetters.find(letter));
  });
  // A mask bit of 1 keeps the background. The colour plane must hold 0 at that pixel, since it is
  // combined with the background by XOR.
  WritePlane(file, rows, 1, [](char letter) { return letter == kTransparent ? 1 : 0; });
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 3) {
    std::cerr << "usage: icon_maker PICTURE ICON\n";
    return 2;
  }
  std::ifstream text(arguments[1]);
  const Picture rows = ReadPicture(text);
  if (rows.size() != kSize || !std::ranges::all_of(rows, IsGoodRow)) {
    std::cerr << arguments[1] << ": 32 rows of 32 colour letters are expected\n";
    return 1;
  }
  std::ofstream file(arguments[2], std::ios::binary);
  WriteIcon(file, rows);
  // Closed before the test, so that a failure to write the last buffered bytes also counts.
  file.close();
  return file ? 0 : 1;
}

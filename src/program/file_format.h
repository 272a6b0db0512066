#pragma once

// A program file. Numbers are 16 bits, little-endian, and nothing is padded.
//
//   header            kProgramFileHeader; a run-only file has the top bit of the first byte set
//   'N' 'A'+class     23 times: number of names, size of the table, the table
//   'D' 'T'           the 26 default types                       (not in a run-only file)
//   'M' 'K'           the Bookmarks                              (not in a run-only file)
//   'P' 'R' or 'S'    for each block, 'S' if it is folded: number of lines, size of the code, size
//                     of the listing, the code, the listing, and the line table if there are lines
//   'E' 'P'
//
// The code holds plain token numbers. A run-only file has no listings, and of the names only those
// of DLL functions, which are needed to find them.

#include <string_view>

namespace zem {

inline constexpr std::string_view kProgramFileHeader = "ZEM-BASIC WIN300\x1A\x01\x01\x01";

namespace program_file {

inline constexpr char kRunOnlyBit = static_cast<char>(0x80);
inline constexpr char kNameTag = 'N';
inline constexpr char kFirstClassLetter = 'A';
inline constexpr std::string_view kDefTypesTag = "DT";
inline constexpr std::string_view kMarksTag = "MK";
inline constexpr std::string_view kBlockTag = "PR";
inline constexpr std::string_view kFoldedBlockTag = "PS";
inline constexpr std::string_view kEndTag = "EP";

}  // namespace program_file
}  // namespace zem

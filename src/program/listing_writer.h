#pragma once

// Lines of the program as text: for listing files, and for whoever prints them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace zem {

/// The settings PrintNumbers, PrintOEM, PageLen, FormFeed and PrintMan.
struct PrintSettings {
  bool lineNumbers = false;
  bool oem = false;
  uint16_t pageLength = 66;  ///< 0 for no form feeds between the lines
  bool finalFormFeed = false;
  bool throughDriver = false;  ///< a print job instead of the printer's port
};

inline PrintSettings gPrintSettings;

enum class ListingStyle : uint8_t {
  Plain,
  Printed,  ///< as gPrintSettings say, and a folded procedure shows only its header
};

/// The lines from `first` up to but not including `end`, without trailing blanks or line ends.
std::vector<std::string> ListingLines(int first, int end, ListingStyle style);

/// Gives the program's name the extension LST and writes the lines to that file.
[[nodiscard]] DosError WriteListing(int first, int end, bool oem);

/// LIST and LLIST to a file, whose name becomes the program's. A previous file is always kept.
[[nodiscard]] DosError ListAllToFile(std::string_view name, ListingStyle style);

}  // namespace zem

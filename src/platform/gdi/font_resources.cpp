/*
 * Reads a font file whole and passes its contents to the font catalogue; an unreadable file adds
 * no faces.
 */
#include "platform/dos/files.h"
#include "platform/gdi/font.h"
#include "platform/gdi/fonts/catalog.h"

namespace zem {

int AddFontResource(std::string_view fileName) {
  DosResult<std::string> contents = ReadWholeFile(fileName);
  return contents ? gdi::AddFontFile(fileName, std::move(*contents)) : 0;
}

bool RemoveFontResource(std::string_view fileName) {
  return gdi::RemoveFontFile(fileName);
}

}  // namespace zem

/*
 * Moves pictures between the output DC, bitmap handles and strings. The GET statements copy a
 * rectangle into a new bitmap through CopyRectangle, and then either give out its handle or pack
 * its header and bits into a string. PUT and STRETCH go the other way and meet in PutAtCorner,
 * which draws through a memory DC. The last argument of a statement is popped first, so the order
 * of the pops must not change.
 */
#include "graphics/bitmaps.h"

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/bitmap_file.h"
#include "graphics/graphics_handlers.h"
#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "strings/string_stack.h"

namespace zem {

using namespace graphics;

namespace {

// The string of GET and PUT is a BitmapRecord with the bitmap's bits behind it.

OwnedObject CreateBitmapBetween(DcHandle dc, Point first, Point second) {
  // Both corners count: x from 10 to 12, or from 12 to 10, gives a width of 3.
  OwnedObject bitmap(CreateCompatibleBitmap(dc, std::abs(second.x - first.x) + 1,
                                            std::abs(second.y - first.y) + 1));
  if (!bitmap) RaiseError(ERR_OUT_OF_MEMORY);
  return bitmap;
}

BitmapRecord Describe(BitmapHandle bitmap) {
  // An object that cannot be described gives a default record, not an error.
  return GetObjectAs<BitmapRecord>(bitmap).value_or(BitmapRecord());
}

/// Takes the header's words as unsigned, and its rows as at least as long as their pixels need.
uint64_t StringLengthFor(const BitmapRecord& header) {
  // A width of 10 at 4 bits needs (40 + 7) / 8 = 5 bytes. With a widthBytes of 6 and 3 rows in one
  // plane, the string takes the header and 18 bytes. The sum is done in 64 bits, so that large
  // figures in a string's header cannot wrap round to a short length and pass the check in
  // PopStringBitmap.
  const uint64_t neededRowBytes = (uint64_t{LowWord(header.width)} * header.bitsPerPixel + 7) / 8;
  const uint64_t rowBytes = std::max<uint64_t>(LowWord(header.widthBytes), neededRowBytes);
  return sizeof header + rowBytes * LowWord(header.height) * header.planes;
}

OwnedObject PopCopiedRectangle(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  return OwnedObject(CopyRectangle(gOutputDc, {x1, y1}, {x2, y2}));
}

// GET x1, y1, x2, y2, picture$
void GetIntoString(Cursors& cursors) {
  const FarAddress target = cursors.PopAddress();
  const OwnedObject bitmap = PopCopiedRectangle(cursors);
  const BitmapRecord header = Describe(bitmap);
  const std::span<char> text = AllocString(target, StringLengthFor(header));
  const std::span bytes(reinterpret_cast<uint8_t*>(text.data()), text.size());
  Store<BitmapRecord>(bytes.data(), header);
  // The count sets no limit of its own. The room is what StringLengthFor measured for this same
  // header.
  GetBitmapBits(bitmap, UINT32_MAX, bytes.subspan(sizeof header));
}

// GET x1, y1, x2, y2, handle
void GetIntoBitmap(Cursors& cursors) {
  // From here on the handle belongs to the program. Without Release the bitmap would be deleted on
  // return.
  cursors.PushLong(PopCopiedRectangle(cursors).Release().value);
}

void GetSize(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  // A bitmap is made only to be measured, so that the answer has the display's depth and row
  // length and agrees with what GET allocates for the same corners.
  const OwnedObject bitmap = CreateBitmapBetween(gOutputDc, {x1, y1}, {x2, y2});
  cursors.PushLong(static_cast<int32_t>(StringLengthFor(Describe(bitmap))));
}

/// Null for the string of a display with another depth.
OwnedObject PopStringBitmap(Cursors& cursors) {
  const std::span<const uint8_t> bytes = AsBytes(PopStringView(cursors));
  // The header may be loaded only once the string is known to hold a whole one. The second check
  // then goes by the header's own figures, so that the bits for all its rows are there.
  if (bytes.size() < sizeof(BitmapRecord)) RaiseError(ERR_PUT_STRING);
  const auto header = Load<BitmapRecord>(bytes.data());
  if (bytes.size() < StringLengthFor(header)) RaiseError(ERR_PUT_STRING);
  // An empty picture gives a null bitmap and raises no error.
  if (header.width == 0 || header.height == 0) return {};
  return OwnedObject(CreateBitmap(header.width, header.height, header.planes, header.bitsPerPixel,
                                  bytes.subspan(sizeof header)));
}

// An operation of 0 means a plain copy here, whereas PutString hands on the number it is given,
// even 0.
uint32_t PopOperationOrCopy(Cursors& cursors) {
  const uint32_t operation = cursors.PopLong();
  return operation != 0 ? operation : SRCCOPY;
}

/// Takes the corner, which is all that is left of the statement's arguments.
void PutAtCorner(Cursors& cursors, BitmapHandle bitmap, std::optional<Point> size,
                 uint32_t operation) {
  const auto [x, y] = PopWords<2>(cursors);
  const BitmapRecord header = Describe(bitmap);
  // Without a size the picture keeps its own, and nothing is scaled.
  const Point drawn = size.value_or(Point(header.width, header.height));
  StretchBlt(gOutputDc, x, y, drawn.x, drawn.y, MemoryDc(bitmap), 0, 0, header.width, header.height,
             operation);
}

// PUT x, y, picture$ [, operation]
template <bool kHasOperation>
void PutString(Cursors& cursors) {
  const uint32_t operation = kHasOperation ? cursors.PopLong() : SRCCOPY;
  // The picture is popped before the call and the corner inside it, as the stack demands. The
  // temporary that owns the bitmap lives until PutAtCorner has returned.
  PutAtCorner(cursors, PopStringBitmap(cursors), std::nullopt, operation);
}

// PUT x, y, handle [, operation]
void PutBitmap(Cursors& cursors) {
  const uint32_t operation = PopOperationOrCopy(cursors);
  PutAtCorner(cursors, PopHandle<BitmapHandle>(cursors), std::nullopt, operation);
}

// STRETCH x, y, picture$ or handle, width, height [, operation]
template <auto kPopBitmap>
void Stretch(Cursors& cursors) {
  const uint32_t operation = PopOperationOrCopy(cursors);
  const auto [width, height] = PopWords<2>(cursors);
  PutAtCorner(cursors, kPopBitmap(cursors), Point(width, height), operation);
}

// BITBLT source, x, y, width, height, target, x, y, operation
void TransferBlock(Cursors& cursors) {
  const uint32_t operation = cursors.PopLong();
  const auto [source, fromX, fromY, width, height, target, toX, toY] = PopWords<8>(cursors);
  BitBlt(DcHandle(target), toX, toY, width, height, DcHandle(source), fromX, fromY, operation);
}

// PATBLT dc, x, y, width, height, operation
void PaintBlock(Cursors& cursors) {
  const uint32_t operation = cursors.PopLong();
  const auto [dc, x, y, width, height] = PopWords<5>(cursors);
  PatBlt(DcHandle(dc), x, y, width, height, operation);
}

void CreateBmp(Cursors& cursors) {
  const auto [width, height] = PopWords<2>(cursors);
  // A bitmap that cannot be made gives the program a null handle; only the GET family raises
  // ERR_OUT_OF_MEMORY for that.
  cursors.PushLong(CreateCompatibleBitmap(gOutputDc, width, height).value);
}

void SetBmp(Cursors& cursors) {
  const auto bitmap = PopHandle<BitmapHandle>(cursors);
  const auto dc = PopHandle<DcHandle>(cursors);
  // Both handles are checked before anything is selected, so a refused statement leaves the DC as
  // it was.
  if (!dc || !bitmap) RaiseError(ERR_DOMAIN);
  SelectObject(dc, bitmap);
}

void LoadBmp(Cursors& cursors) {
  cursors.PushLong(LoadBitmapFile(gOutputDc, PopStringArgument(cursors)).value);
}

}  // namespace

BitmapHandle CopyRectangle(DcHandle dc, Point first, Point second) {
  OwnedObject bitmap = CreateBitmapBetween(dc, first, second);
  // Declared after the bitmap, the memory DC is also destroyed before it when an error unwinds.
  const MemoryDc memory(bitmap);
  if (!memory) RaiseError(ERR_OUT_OF_MEMORY);
  const BitmapRecord header = Describe(bitmap);
  // The corners may come in any order: (9, 2) and (4, 8) copy 6 by 7 pixels from (4, 2).
  BitBlt(memory, 0, 0, header.width, header.height, dc, std::min(first.x, second.x),
         std::min(first.y, second.y), SRCCOPY);
  return bitmap.Release();
}

void graphics::InstallBitmapHandlers(HandlerTable& table) {
  table.Add({
      {TK_GET, GetIntoString},
      {TK_GET_BITMAP, GetIntoBitmap},
      {TK_GETSIZE, GetSize},
      {TK_PUT, PutString<false>},
      {TK_PUT_ROP, PutString<true>},
      {TK_PUT_BITMAP, PutBitmap},
      {TK_STRETCH, Stretch<PopStringBitmap>},
      {TK_STRETCH_BITMAP, Stretch<PopHandle<BitmapHandle>>},
      {TK_BITBLT, TransferBlock},
      {TK_PATBLT, PaintBlock},
      {TK_CREATEBMP, CreateBmp},
      {TK_SETBMP, SetBmp},
      {TK_LOADBMP, LoadBmp},
  });
}

}  // namespace zem

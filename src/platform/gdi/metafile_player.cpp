// Playing a single record of a metafile.

#include <tuple>

#include "platform/base/constants.h"
#include "platform/gdi/device/tools.h"
#include "platform/gdi/formats/dib_reader.h"
#include "platform/gdi/formats/record.h"
#include "platform/gdi/gdi.h"

namespace zem {

using namespace gdi;

namespace {

/// A record being played.
struct Playback : RecordReader {
  // Every drawing call of the record goes to this DC, and its state also supplies the palette that
  // OwnPalette looks for.
  DcHandle dc;
  // The caller's table, shared by all records of one playing: creating records fill its slots, and
  // later ones name an object by its slot number. A null handle marks a free slot.
  std::span<GdiHandle> objects;
  /// Set by a record whose contents make no sense.
  bool malformed = false;

  // A slot number beyond the table gives a null handle rather than a failure, so the functions
  // that receive it have to cope with null.
  GdiHandle NextObject() {
    const size_t slot = Word();
    return slot < objects.size() ? objects[slot] : GdiHandle();
  }

  /// The y comes first.
  Point NextPoint() {
    // Read in a statement of its own, so that the first word becomes y and the second x: the words
    // 20, 10 give the point (10, 20).
    const int y = Int();
    return {Int(), y};
  }

  /// An object that could not be made still takes its slot, or all later ones would be misplaced.
  void Keep(GdiHandle object) {
    // The lowest free slot is taken, because later records count on that numbering. With slots 0
    // and 2 in use, the new object goes to slot 1. The stock brush that stands in for a failed
    // object makes its slot count as used, and deleting it later does no harm.
    const auto slot = std::find(objects.begin(), objects.end(), GdiHandle());
    // In a full table nothing could refer to the object any more, so it is deleted here instead of
    // being left without an owner.
    if (slot == objects.end()) {
      DeleteObject(object);
    } else {
      *slot = object ? object : GetStockObject(NULL_BRUSH);
    }
  }
};

/// Calls a function whose arguments, behind the DC, are all words and longs.
template <typename Result, typename... Arguments>
void CallWithArguments(Result (*function)(DcHandle, Arguments...), Playback& record) {
  // An int parameter is stored as a signed 16-bit word and has to be widened; other types are read
  // in their own size. The lambda stays unused for functions that take nothing but the DC, such as
  // RealizePalette.
  [[maybe_unused]] const auto next = [&]<typename T>(T& argument) {
    argument = record.Value<std::conditional_t<std::is_same_v<T, int>, int16_t, T>>();
  };
  std::tuple<Arguments...> arguments;
  // Records hold the arguments in reverse, so the last one is filled first. With three arguments
  // kIndex runs 0, 1, 2 and the tuple is filled at 2, 1, 0. The comma fold guarantees that order.
  [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    (next(std::get<sizeof...(Arguments) - 1 - kIndex>(arguments)), ...);
  }
  (std::index_sequence_for<Arguments...>());
  // With a record that is too short some arguments would be meaningless, so the function is not
  // called. PlayMetaFileRecord then reports the overrun.
  if (!record.Overran()) std::apply(function, std::tuple_cat(std::tuple(record.dc), arguments));
}

// Turns a drawing function into one that takes just a Playback, so that functions with quite
// different parameters fit into the same table.
template <auto kFunction>
void Plain(Playback& record) {
  CallWithArguments(kFunction, record);
}

// The number of points comes first, as a word, and the points follow it directly.
template <auto kFunction>
void PlayPoints(Playback& record) {
  kFunction(record.dc, record.Array<Point>(record.Word()));
}

void PlayPolyPolygon(Playback& record) {
  const std::vector<int16_t> counts = record.Array<int16_t>(record.Word());
  // The record does not state the total number of points. Whatever is left after the counts is
  // taken as points, and PolyPolygon's refusal marks the record as malformed.
  const std::vector<Point> points = record.Array<Point>(record.Rest().size() / sizeof(Point));
  record.malformed = !PolyPolygon(record.dc, points, counts);
}

// Here the text comes before its position, the other way round from PlayExtTextOut, so the reads
// must stay in this order.
void PlayTextOut(Playback& record) {
  const std::string_view text = AsText(record.Bytes(record.Word()));
  const Point at = record.NextPoint();
  if (!record.Overran()) TextOut(record.dc, at.x, at.y, text);
}

void PlayExtTextOut(Playback& record) {
  const Point at = record.NextPoint();
  const size_t length = record.Word();
  const int options = record.Word();
  std::optional<Rect> rect;
  // The rectangle is present only if one of these options needs it. Reading it regardless would
  // swallow the start of the text.
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) rect = record.Value<Rect>();
  const std::string_view text = AsText(record.Bytes(length));
  // The distances between characters are optional: they are whatever follows the text, and the
  // vector is empty if nothing does.
  const std::vector<int16_t> advances = record.Array<int16_t>(record.Rest().size() / 2);
  ExtTextOut(record.dc, at.x, at.y, options, rect, text, advances);
}

void PlayCreatePen(Playback& record) {
  record.Keep(CreatePenIndirect(record.Value<LogPen>()));
}

void PlayCreateBrush(Playback& record) {
  // A pattern would be named by a handle that means nothing here.
  const auto brush = record.Value<LogBrush>();
  // Only the styles up to BS_HATCHED are complete in themselves. Any other leaves a null handle,
  // for which Keep fills the slot with the stock brush.
  record.Keep(brush.style <= BS_HATCHED ? CreateBrushIndirect(brush) : BrushHandle());
}

void PlayCreateFont(Playback& record) {
  // The record may end with the face name.
  uint8_t bytes[sizeof(LogFont)] = {};
  // Copies no more than the record has and no more than a LogFont holds. The bytes that a
  // shortened record leaves out stay zero.
  std::copy_n(record.Rest().begin(), std::min(record.Rest().size(), sizeof bytes), bytes);
  record.Keep(CreateFontIndirect(Load<LogFont>(bytes)));
}

void PlayCreatePalette(Playback& record) {
  record.Word();
  record.Keep(CreatePalette(record.Array<PaletteEntry>(record.Word())));
}

void PlayCreateRegion(Playback& record) {
  constexpr size_t kBytesBeforeBandCount = 10;
  record.Bytes(kBytesBeforeBandCount);
  const int bands = record.Word();
  record.Bytes(sizeof(uint16_t) + sizeof(Rect));
  std::vector<Rect> rects;
  // The band count comes from the record and may be far too large, so the loop also ends as soon
  // as the reader has run out of bytes.
  for (int band = 0; band < bands && !record.Overran(); ++band) {
    const size_t count = record.Word();
    const int top = record.Int();
    const int bottom = record.Int();
    const std::vector<int16_t> edges = record.Array<int16_t>(count);
    // Bands that crossed each other could multiply into gigabytes.
    record.malformed = !rects.empty() && top < rects.back().bottom;
    // The slot is taken even on this early way out, so that the objects of later records keep
    // their numbers.
    if (record.malformed) return record.Keep({});
    // Edges come in pairs of left and right: 10, 20, 30, 40 give one rectangle from 10 to 20 and
    // another from 30 to 40. An odd edge at the end is ignored. A band without height adds
    // nothing, so rects.back() above is from the last band that had an area.
    for (size_t i = 1; i < edges.size() && top < bottom; i += 2)
      rects.emplace_back(edges[i - 1], top, edges[i], bottom);
    // One more word closes each band and must be skipped to reach the next band's count.
    record.Word();
  }
  record.Keep(CreateRegionObject(Region(rects)));
}

/// A DIB in black and white stands for a monochrome bitmap. Null if it is malformed.
OwnedObject BitmapOfDib(DcHandle dc, std::span<const uint8_t> packed) {
  // Reads the header and colour table, whose size also tells where the pixels begin in the packed
  // bytes.
  const std::optional<Dib> dib = ReadDibInfo(packed, DIB_RGB_COLORS);
  if (!dib) return {};
  // Owned from the start, so that the bitmap is deleted if SetDIBits fails below. A depth of 1
  // lets a pattern or transfer take its colours from the DC; everything else gets 8 bits per
  // pixel.
  OwnedObject bitmap(CreateBitmap(dib->width, dib->height, 1, dib->IsBlackAndWhite() ? 1 : 8));
  const int lines = SetDIBits(dc, bitmap, 0, dib->height, packed.subspan(dib->info.size()), packed,
                              DIB_RGB_COLORS);
  // The explicit move is needed: a conditional expression is no plain return of a local, and an
  // OwnedObject cannot be copied.
  return lines > 0 ? std::move(bitmap) : OwnedObject();
}

/// The older records hold a BitmapRecord without its address, then `gap` bytes, then the bits.
OwnedObject NextDeviceBitmap(Playback& record, size_t gap) {
  BitmapRecord header;
  // Stops short of the address field, which the record does not contain. Reading a whole
  // BitmapRecord would shift everything behind it.
  const std::span<const uint8_t> bytes = record.Bytes(offsetof(BitmapRecord, bits));
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(&header));
  record.Bytes(gap);
  return OwnedObject(
      CreateBitmap(header.width, header.height, header.planes, header.bitsPerPixel, record.Rest()));
}

void PlayCreatePatternBrush(Playback& record) {
  constexpr size_t kReservedBytes = 22;
  // The brush takes a copy of the pixels, so the temporary bitmap may be deleted at the end of
  // this statement.
  record.Keep(CreatePatternBrush(NextDeviceBitmap(record, kReservedBytes)));
}

void PlayCreateDibBrush(Playback& record) {
  const int style = record.Word();
  const int usage = record.Word();
  // A BS_PATTERN brush goes through a bitmap, so that a black and white DIB becomes a monochrome
  // pattern that follows the DC's colours. The other styles are made from the packed DIB directly,
  // with the record's colour usage.
  const BrushHandle brush = style == BS_PATTERN
                                ? CreatePatternBrush(BitmapOfDib(record.dc, record.Rest()))
                                : Register(BrushFromPackedDib(record.Rest(), usage));
  record.malformed = !brush;
  record.Keep(brush);
}

// Creates nothing but still takes a slot, which keeps the numbering of the objects after it
// intact.
void PlayUnsupportedObject(Playback& record) {
  record.Keep({});
}

void PlaySelectObject(Playback& record) {
  SelectObject(record.dc, record.NextObject());
}

void PlayDeleteObject(Playback& record) {
  const size_t slot = record.Word();
  // The slot is emptied as its object is deleted, which makes it free for the next Keep. A number
  // beyond the table is passed over without failing the record.
  if (slot < record.objects.size()) DeleteObject(std::exchange(record.objects[slot], {}));
}

void PlaySelectClipRegion(Playback& record) {
  const GdiHandle object = record.NextObject();
  // A slot that holds something other than a region is treated as null, so that no other kind of
  // object is passed on as a region.
  SelectClipRgn(record.dc, FindRegion(object) != nullptr ? object : RegionHandle());
}

template <auto kFunction>
void PlayWithRegion(Playback& record) {
  kFunction(record.dc, record.NextObject());
}

void PlayFillRegion(Playback& record) {
  // Read into a local first, since the order in which a call's arguments are evaluated is not
  // fixed and the region must be read before the brush.
  const RegionHandle region = record.NextObject();
  FillRgn(record.dc, region, record.NextObject());
}

void PlayFrameRegion(Playback& record) {
  const RegionHandle region = record.NextObject();
  const BrushHandle brush = record.NextObject();
  const Point thickness = record.NextPoint();
  FrameRgn(record.dc, region, brush, thickness.x, thickness.y);
}

void PlaySelectPalette(Playback& record) {
  // Always selected for the background, so that realising it does not call the palette listener.
  SelectPalette(record.dc, record.NextObject(), true);
}

/// The palette that a record changes: the selected one, provided that the metafile made it.
PaletteHandle OwnPalette(const Playback& record) {
  // Without this test a record could alter a palette that the caller had selected before playing.
  // The null handle returned otherwise makes the palette functions do nothing.
  const PaletteHandle palette = GetDcPalette(record.dc);
  return std::count(record.objects.begin(), record.objects.end(), palette) > 0 ? palette
                                                                               : PaletteHandle();
}

template <auto kFunction>
void PlayPaletteEntries(Playback& record) {
  const int first = record.Word();
  const int count = record.Word();
  kFunction(OwnPalette(record), first, count, record.Array<PaletteEntry>(count));
}

void PlayResizePalette(Playback& record) {
  // OwnPalette reads nothing from the record, so the order of these two arguments does not matter.
  ResizePalette(OwnPalette(record), record.Word());
}

template <bool kStretched, bool kFromDib>
void PlayTransfer(Playback& record) {
  const auto operation = record.Value<uint32_t>();
  // Only the stretching records store a source size, and it comes before the source position.
  const Point stretchedSize = kStretched ? record.NextPoint() : Point();
  const Point from = record.NextPoint();
  // A record without a bitmap has one word more in this place, and ends with the target.
  const bool hasBitmap = record.Rest().size() > sizeof(uint16_t) + sizeof(Rect);
  // Without a bitmap five words are left here: the extra one, then the size and the target.
  // Skipping it brings both layouts back into step.
  if (!hasBitmap) record.Word();
  const Point size = record.NextPoint();
  const Point to = record.NextPoint();
  // Without stretching, source and target have the same size, so StretchBlt serves both kinds of
  // record.
  const Point sourceSize = kStretched ? stretchedSize : size;

  const auto transferFrom = [&](DcHandle source) {
    StretchBlt(record.dc, to.x, to.y, size.x, size.y, source, from.x, from.y, sourceSize.x,
               sourceSize.y, operation);
  };
  // With no bitmap stored, the DC is its own source and the record copies one part of the picture
  // to another.
  if (!hasBitmap) return transferFrom(record.dc);

  const OwnedObject bitmap =
      kFromDib ? BitmapOfDib(record.dc, record.Rest()) : NextDeviceBitmap(record, 0);
  // A device-dependent bitmap that we cannot use may well be sound: it is for another device.
  record.malformed = kFromDib && !bitmap;
  if (bitmap) transferFrom(MemoryDc(bitmap));
}

std::span<const uint8_t> BitsOf(std::span<const uint8_t> packed, int usage) {
  const std::optional<Dib> dib = ReadDibInfo(packed, usage);
  // If the DIB's header cannot be read, this is the whole span, as no start of the pixels is
  // known.
  return packed.subspan(dib ? dib->info.size() : 0);
}

void PlayStretchDib(Playback& record) {
  const auto operation = record.Value<uint32_t>();
  const int usage = record.Word();
  const Point sourceSize = record.NextPoint();
  const Point from = record.NextPoint();
  const Point size = record.NextPoint();
  const Point to = record.NextPoint();
  // A result of 0 counts as a malformed record. The reads above follow the record, which puts
  // source before target, while the call wants the target first.
  record.malformed = StretchDIBits(record.dc, to.x, to.y, size.x, size.y, from.x, from.y,
                                   sourceSize.x, sourceSize.y, BitsOf(record.Rest(), usage),
                                   record.Rest(), usage, operation) == 0;
}

void PlayDibToDevice(Playback& record) {
  const int usage = record.Word();
  // The record has the number of lines before the first line; the call below takes them the other
  // way round.
  const int lines = record.Word();
  const int firstLine = record.Word();
  const Point from = record.NextPoint();
  const Point size = record.NextPoint();
  const Point to = record.NextPoint();
  record.malformed =
      SetDIBitsToDevice(record.dc, to.x, to.y, size.x, size.y, from.x, from.y, firstLine, lines,
                        BitsOf(record.Rest(), usage), record.Rest(), usage) == 0;
}

struct Player {
  int function;
  void (*play)(Playback&);
};

/// The constant that programs know for it lacks a bit that other writers set.
constexpr int kMetaScaleWindowExt = META_SCALEWINDOWEXT | 0x10;

// Escapes are left out: a picture has no business ending pages or documents.
constexpr Player kPlayers[] = {
    {META_SETBKCOLOR, Plain<SetBkColor>},
    {META_SETBKMODE, Plain<SetBkMode>},
    {META_SETMAPMODE, Plain<SetMapMode>},
    {META_SETROP2, Plain<SetROP2>},
    {META_SETPOLYFILLMODE, Plain<SetPolyFillMode>},
    {META_SETSTRETCHBLTMODE, Plain<SetStretchBltMode>},
    {META_SETTEXTCHAREXTRA, Plain<SetTextCharacterExtra>},
    {META_SETTEXTCOLOR, Plain<SetTextColor>},
    {META_SETTEXTJUSTIFICATION, Plain<SetTextJustification>},
    {META_SETTEXTALIGN, Plain<SetTextAlign>},
    {META_SETMAPPERFLAGS, Plain<SetMapperFlags>},
    {META_SETWINDOWORG, Plain<SetWindowOrg>},
    {META_SETWINDOWEXT, Plain<SetWindowExt>},
    {META_SETVIEWPORTORG, Plain<SetViewportOrg>},
    {META_SETVIEWPORTEXT, Plain<SetViewportExt>},
    {META_OFFSETWINDOWORG, Plain<OffsetWindowOrg>},
    {META_OFFSETVIEWPORTORG, Plain<OffsetViewportOrg>},
    {META_SCALEWINDOWEXT, Plain<ScaleWindowExt>},
    {kMetaScaleWindowExt, Plain<ScaleWindowExt>},
    {META_SCALEVIEWPORTEXT, Plain<ScaleViewportExt>},
    {META_SAVEDC, Plain<SaveDC>},
    {META_RESTOREDC, Plain<RestoreDC>},
    {META_EXCLUDECLIPRECT, Plain<ExcludeClipRect>},
    {META_INTERSECTCLIPRECT, Plain<IntersectClipRect>},
    {META_OFFSETCLIPRGN, Plain<OffsetClipRgn>},
    {META_SELECTCLIPREGION, PlaySelectClipRegion},
    {META_SETPIXEL, Plain<SetPixel>},
    {META_MOVETO, Plain<MoveTo>},
    {META_LINETO, Plain<LineTo>},
    {META_RECTANGLE, Plain<Rectangle>},
    {META_ROUNDRECT, Plain<RoundRect>},
    {META_ELLIPSE, Plain<Ellipse>},
    {META_ARC, Plain<Arc>},
    {META_PIE, Plain<Pie>},
    {META_CHORD, Plain<Chord>},
    {META_POLYLINE, PlayPoints<Polyline>},
    {META_POLYGON, PlayPoints<Polygon>},
    {META_POLYPOLYGON, PlayPolyPolygon},
    {META_FLOODFILL, Plain<FloodFill>},
    {kMetaExtFloodFill, Plain<ExtFloodFill>},
    {META_TEXTOUT, PlayTextOut},
    {META_EXTTEXTOUT, PlayExtTextOut},
    {META_FILLREGION, PlayFillRegion},
    {META_FRAMEREGION, PlayFrameRegion},
    {META_INVERTREGION, PlayWithRegion<InvertRgn>},
    {META_PAINTREGION, PlayWithRegion<PaintRgn>},
    {META_PATBLT, Plain<PatBlt>},
    {META_BITBLT, PlayTransfer<false, false>},
    {META_STRETCHBLT, PlayTransfer<true, false>},
    {META_DIBBITBLT, PlayTransfer<false, true>},
    {META_DIBSTRETCHBLT, PlayTransfer<true, true>},
    {META_STRETCHDIB, PlayStretchDib},
    {META_SETDIBTODEV, PlayDibToDevice},
    {META_SELECTPALETTE, PlaySelectPalette},
    {META_REALIZEPALETTE, Plain<RealizePalette>},
    {META_SETPALENTRIES, PlayPaletteEntries<SetPaletteEntries>},
    {META_ANIMATEPALETTE, PlayPaletteEntries<AnimatePalette>},
    {META_RESIZEPALETTE, PlayResizePalette},
    {META_CREATEPENINDIRECT, PlayCreatePen},
    {META_CREATEBRUSHINDIRECT, PlayCreateBrush},
    {META_CREATEPATTERNBRUSH, PlayCreatePatternBrush},
    {META_DIBCREATEPATTERNBRUSH, PlayCreateDibBrush},
    {META_CREATEFONTINDIRECT, PlayCreateFont},
    {META_CREATEPALETTE, PlayCreatePalette},
    {META_CREATEREGION, PlayCreateRegion},
    {META_CREATEBRUSH, PlayUnsupportedObject},
    {META_CREATEBITMAP, PlayUnsupportedObject},
    {META_CREATEBITMAPINDIRECT, PlayUnsupportedObject},
    {META_SELECTOBJECT, PlaySelectObject},
    {META_DELETEOBJECT, PlayDeleteObject},
};

/// The low byte alone tells the functions apart; the high one hints at the record's length.
constexpr auto kPlayerByLowByte = [] {
  // Entries start out null, and those that stay null mark functions that PlayMetaFileRecord passes
  // over.
  std::array<void (*)(Playback&), 256> players{};
  // META_LINETO, 0x0213, lands in entry 0x13. Of two functions with the same low byte the later
  // one in kPlayers would win, so a new entry needs a low byte of its own.
  for (const Player& player : kPlayers) players[player.function & 0xFF] = player.play;
  return players;
}();

}  // namespace

bool PlayMetaFileRecord(DcHandle dc, std::span<GdiHandle> objects,
                        std::span<const uint8_t> record) {
  const auto header = RecordReader(record).Value<RecordHeader>();
  // The header counts 16-bit words, itself included: 5 words are 10 bytes.
  const size_t size = size_t{2} * header.words;
  // Must come before the record is cut up below: a size smaller than the header or larger than the
  // span would make first() or subspan() go out of range.
  if (size < sizeof header || size > record.size()) return false;
  const auto play = kPlayerByLowByte[header.function & 0xFF];
  // The end record is recognised by its whole function number, since its low byte alone could lead
  // to a player.
  if (play == nullptr || header.function == kMetaEnd) return true;

  // Cut to the record's own length, because the span may go on into the next record and many
  // players take everything in Rest().
  Playback playback{RecordReader(record.first(size).subspan(sizeof header)), dc, objects};
  play(playback);
  // A failure is reported only after playing, so the record may already have drawn something or
  // filled a slot.
  return !playback.Overran() && !playback.malformed;
}

}  // namespace zem

/*
 * Turns drawing calls into the records of a metafile, collected in one string until Finish puts
 * the header before them. An object is described when SlotOf first meets it, and later records
 * name it by its slot. Therefore a slot must be looked up before the record that uses it is
 * written: the lookup may itself write records that delete and create objects.
 */
#include "platform/gdi/device/recorder.h"

#include "platform/gdi/device/context.h"
#include "platform/gdi/formats/dib_writer.h"

namespace zem::gdi {
namespace {

constexpr size_t kMaxRecordedBytes = size_t{255} << 20;
constexpr int kPaletteVersion = 0x300;
constexpr int kRegionObjectType = 6;

template <typename T>
void Append(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

Record DescribeBrush(const Brush& brush) {
  if (brush.log.style != BS_PATTERN && brush.log.style != BS_DIBPATTERN) {
    return Record(META_CREATEBRUSHINDIRECT).Value(brush.log);
  }
  // Each pixel of a coloured pattern gets an entry of its own in the colour table.
  const bool monochrome = brush.colors.empty();
  Colors colors{};
  std::copy(brush.colors.begin(), brush.colors.end(), colors.begin());
  Surface pixels(kPatternSize, kPatternSize);
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize; ++x) {
      const Pixel bit = (brush.bits[y] & 0x80 >> x) != 0 ? kWhitePixel : kBlackPixel;
      // In a coloured pattern, the pixel at x 3 and y 2 gets entry 2 * 8 + 3 = 19, where its
      // colour was copied to.
      pixels.Row(y)[x] = monochrome ? bit : y * kPatternSize + x;
    }
  }
  return Record(META_DIBCREATEPATTERNBRUSH)
      .Word(monochrome ? BS_PATTERN : BS_DIBPATTERN)
      .Word(DIB_RGB_COLORS)
      .Text(PackDib(pixels, monochrome, colors));
}

/// A header, and for each band: the number of its x coordinates, its top and bottom, those
/// coordinates, and their number again.
Record DescribeRegion(const Region& region) {
  std::vector<int16_t> bands;
  size_t bandCount = 0;
  int16_t longestBand = 0;
  // Rectangles of one band must be adjacent, as a band ends at the first different top. Two of
  // them, from 0 to 10 and 20 to 30, with top 5 and bottom 8, give 4, 5, 8, 0, 10, 20, 30, 4.
  for (std::span<const Rect> rest = region.Rects(); !rest.empty(); ++bandCount) {
    const Rect first = rest.front();
    const auto end =
        std::find_if(rest.begin(), rest.end(), [&](Rect rect) { return rect.top != first.top; });
    const auto count = static_cast<int16_t>(2 * (end - rest.begin()));
    bands.insert(bands.end(), {count, first.top, first.bottom});
    std::for_each(rest.begin(), end, [&](Rect rect) {
      bands.insert(bands.end(), {rect.left, rect.right});
    });
    bands.push_back(count);
    longestBand = std::max(longestBand, count);
    rest = {end, rest.end()};
  }
  // The fields from the first word to the bounds: 2 + 2 + 4 + 2 + 2 + 2 + 8 bytes. The 8 words of
  // a single band with two rectangles make the size 22 + 16 = 38.
  constexpr size_t kHeaderBytes = 22;
  return Record(META_CREATEREGION)
      .Word(0)
      .Word(kRegionObjectType)
      .Value(uint32_t{0})
      .Word(kHeaderBytes + 2 * bands.size())
      .Word(bandCount)
      .Word(longestBand)
      .Value(region.Bounds())
      .Array<int16_t>(bands);
}

Record Describe(const Object& object) {
  switch (object.kind) {
    case Kind::Pen:
      return Record(META_CREATEPENINDIRECT).Value(static_cast<const Pen&>(object).log);
    case Kind::Font:
      return Record(META_CREATEFONTINDIRECT).Value(static_cast<const Font&>(object).log);
    case Kind::Brush:
      return DescribeBrush(static_cast<const Brush&>(object));
    case Kind::Region:
      return DescribeRegion(static_cast<const RegionObject&>(object).region);
    // Anything else is taken for a palette without a check, so bitmaps, DCs and metafiles must not
    // get here.
    default: {
      const std::span<const PaletteEntry> entries = static_cast<const Palette&>(object).Entries();
      return Record(META_CREATEPALETTE).Word(kPaletteVersion).Word(entries.size()).Array(entries);
    }
  }
}

}  // namespace

// The words come in the order of the call's arguments, and the record holds them last to first.
void RecordCall(Recorder& recorder, int function, std::initializer_list<int> words) {
  recorder.Write(Record(function).Reversed(words));
}

void Recorder::Write(const Record& record) {
  // Once set, this stays set. A small record that still fitted after a dropped one would leave a
  // file with a gap.
  overflowed_ |= records_.size() + record.Arguments().size() > kMaxRecordedBytes;
  if (overflowed_) return;
  // Sizes are in 16-bit words and include the record's header.
  const auto words = static_cast<uint32_t>((sizeof(RecordHeader) + record.Arguments().size()) / 2);
  Append(records_, RecordHeader{words, record.Function()});
  records_ += record.Arguments();
  longestRecordWords_ = std::max(longestRecordWords_, words);
}

void Recorder::Select(Object& object) {
  const int function = object.kind == Kind::Palette ? META_SELECTPALETTE : META_SELECTOBJECT;
  Write(Record(function).Word(SlotOf(object)));
}

void Recorder::RealizePalette(const Palette& palette) {
  // The entries may have changed since the palette was selected.
  if (palette.handle.value >= kStockHandleLimit) {
    const std::span<const PaletteEntry> entries = palette.Entries();
    Write(Record(META_SETPALENTRIES).Word(0).Word(entries.size()).Array(entries));
  }
  Write(Record(META_REALIZEPALETTE));
}

void Recorder::SelectClip(const Region* region) {
  // No region is recorded as one that covers the whole plane, so a null needs no record of its
  // own.
  Write(Record(META_SELECTCLIPREGION).Word(SlotOfCopy(region != nullptr ? *region : kWholePlane)));
}

void Recorder::PaintRegion(int function, const Region& region, Brush* brush,
                           std::optional<Point> thickness) {
  // The brush first: making it would drop the region's copy, which nobody else holds.
  const size_t brushSlot = brush != nullptr ? SlotOf(*brush) : 0;
  Record record(function);
  record.Word(SlotOfCopy(region));
  if (brush != nullptr) record.Word(brushSlot);
  // The height goes before the width, in the reversed order of arguments.
  if (thickness) record.Reversed({thickness->x, thickness->y});
  Write(record);
}

std::optional<std::string> Recorder::Finish() {
  // The end record comes first, because the header's size and longest record must include it. This
  // call closes the recording; another would add a second end record.
  Write(Record(kMetaEnd));
  if (overflowed_) return std::nullopt;
  std::string file;
  Append(file, MetafileHeader{.fileWords = static_cast<uint32_t>(
                                  (sizeof(MetafileHeader) + records_.size()) / 2),
                              .objectCount = static_cast<uint16_t>(slots_.size()),
                              .longestRecordWords = longestRecordWords_});
  return file + records_;
}

size_t Recorder::SlotOf(Object& object) {
  auto slot = std::find(slots_.begin(), slots_.end(), Share(object));
  if (slot == slots_.end()) {
    // Deletions are recorded before the new object, so that the player frees the same slots. With
    // slots A, empty, C, the new object takes slot 1 on both sides.
    DropDeadObjects();
    slot = std::find(slots_.begin(), slots_.end(), nullptr);
    if (slot == slots_.end()) slot = slots_.emplace(slot);
    *slot = Share(object);
    Write(Describe(object));
  }
  return slot - slots_.begin();
}

size_t Recorder::SlotOfCopy(const Region& region) {
  // The temporary owner lives until SlotOf returns; afterwards the table alone holds the copy, and
  // the next new object drops it.
  return SlotOf(*std::make_shared<RegionObject>(region));
}

void Recorder::DropDeadObjects() {
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    // A count of 1 means that only this table holds the object. Empty slots count 0 and are passed
    // over, so none is deleted twice.
    if (slots_[slot].use_count() != 1) continue;
    slots_[slot] = nullptr;
    Write(Record(META_DELETEOBJECT).Word(slot));
  }
}

}  // namespace zem::gdi

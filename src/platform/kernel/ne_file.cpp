/*
 * Turns the bytes of a 16-bit executable into an NeFile, or into nothing if they break a rule of
 * the format. Parser finds the header through a pointer near the start of the file, and reads the
 * tables that the header places. The order of reading matters: segments need the alignment shift
 * to find their bytes, and their relocations need the finished list of entries. Parse moves its
 * result out, so a Parser serves for one call. Failed checks travel as MalformedFile up to
 * ParseNeFile, which is where they become an empty result.
 */
#include "platform/kernel/ne_file.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace zem::kernel {
namespace {

constexpr size_t kHeaderPointerOffset = 0x3C;
constexpr uint16_t kLibraryFlag = 0x8000;
constexpr uint16_t kIteratedFlag = 0x0008;
constexpr uint16_t kRelocationsFlag = 0x0100;
constexpr uint8_t kMoveableSegment = 0xFF;
constexpr uint16_t kNumberedResource = 0x8000;
// With this limit a shifted 16-bit number still fits in 32 bits: FFFFh << 15 is 7FFF8000h.
constexpr uint16_t kMaxShift = 15;
constexpr uint16_t kDefaultShift = 9;
constexpr size_t kMaxResources = 0x7FFF;

/// Segments may share their bytes in the file, so its size does not limit their relocations.
constexpr size_t kMaxRelocations = 500'000;

/// The offsets of tables count from the header, but for that of the non-resident names.
struct Header {
  char signature[2];
  uint16_t linkerVersion;
  uint16_t entryTable;
  uint16_t entryTableBytes;
  uint32_t checksum;
  uint16_t flags;
  uint16_t dataSegment;
  uint16_t heapBytes;
  uint16_t stackBytes;
  uint16_t startOffset;
  uint16_t startSegment;
  uint32_t stackPointer;
  uint16_t segmentCount;
  uint16_t moduleCount;
  uint16_t nonResidentBytes;
  uint16_t segmentTable;
  uint16_t resourceTable;
  uint16_t residentNames;
  uint16_t moduleTable;
  uint16_t importedNames;
  uint32_t nonResidentNames;
  uint16_t moveableEntryCount;
  uint16_t alignmentShift;
};
// The header is read from the file as one block, so the fields must lie exactly as they do there,
// without padding.
static_assert(sizeof(Header) == 0x34);

/// Records of a count, a length and that many bytes.
std::string Expand(ByteReader records) {
  // A count of 3, a length of 2 and the bytes AB give ABABAB.
  std::string bytes;
  while (!records.AtEnd()) {
    const size_t repeats = records.Word();
    const std::string_view pattern = records.Bytes(records.Word());
    // Checked before anything is added, so that a few bytes in the file cannot ask for more memory
    // than a segment can have.
    RequireSound(bytes.size() + repeats * pattern.size() <= kSegmentBytes);
    for (size_t i = 0; i < repeats && !pattern.empty(); ++i) bytes += pattern;
  }
  return bytes;
}

// A full segment of 64 KB is one more than a word can hold, so the format writes its size as 0.
uint32_t SizeFrom(uint16_t word) {
  return word == 0 ? kSegmentBytes : word;
}

class Parser {
 public:
  explicit Parser(std::string_view file)
      : file_(file),
        headerOffset_(ByteReader(file, kHeaderPointerOffset).Read<uint32_t>()),
        header_(Table(0).Read<Header>()) {}

  NeFile Parse() {
    RequireSound(file_.starts_with("MZ") && std::string_view(header_.signature, 2) == "NE");
    // Segment numbers are kept in a byte, whose two highest values mean a constant and a moveable
    // entry. The count must stay below both, which also makes the cast in Address lossless.
    RequireSound(header_.segmentCount < NeAddress::kConstant &&
                 header_.alignmentShift <= kMaxShift);
    result_.isLibrary = (header_.flags & kLibraryFlag) != 0;
    // A shift of 0 stands for the default of 9, which is sectors of 512 bytes.
    result_.alignmentShift = header_.alignmentShift == 0 ? kDefaultShift : header_.alignmentShift;
    result_.heapBytes = header_.heapBytes;
    // Address is called here for its check of the number; 0 means that there is no data segment
    // and is not an error.
    if (header_.dataSegment != 0) result_.dataSegment = Address(header_.dataSegment, 0).segment;
    if (header_.startSegment != 0) {
      result_.start = Address(header_.startSegment, header_.startOffset);
    }
    ReadEntries();
    ReadNames();
    ReadImportedModules();
    ByteReader segments = Table(header_.segmentTable);
    for (int i = 0; i < header_.segmentCount; ++i) {
      result_.segments.push_back(ReadSegment(segments));
    }
    // The table of resident names follows the resources, so equal offsets mean that there are no
    // resources.
    if (header_.resourceTable != header_.residentNames && header_.resourceTable != 0) {
      ReadResources();
    }
    return std::move(result_);
  }

 private:
  ByteReader Table(uint32_t offset) const { return ByteReader(file_, headerOffset_ + offset); }

  NeAddress Address(uint16_t segment, uint16_t offset) const {
    RequireSound(segment >= 1 && segment <= header_.segmentCount);
    return {static_cast<uint8_t>(segment), offset};
  }

  // Bundles of a count and a segment, each with that many entries; segment 0 only skips ordinals.
  void ReadEntries() {
    ByteReader table = Table(header_.entryTable).Part(header_.entryTableBytes);
    uint32_t ordinal = 1;
    // The table ends at a count of 0 or at its last byte, whichever comes first.
    while (const int count = table.AtEnd() ? 0 : table.Byte()) {
      const uint8_t kind = table.Byte();
      // Ordinals are stored as words, and this keeps the last one of the bundle from wrapping
      // around.
      RequireSound(ordinal + count <= kSegmentBytes);
      for (int i = 0; i < count; ++i, ++ordinal) {
        // Such a bundle has no bytes for its entries, but the ordinals still advance. A bundle of
        // 2 entries, a skip of 3 and a bundle of 1 give the ordinals 1, 2 and 6.
        if (kind == 0) continue;
        const bool isExported = (table.Byte() & 1) != 0;
        result_.entries.push_back({LowWord(ordinal), ReadEntryAddress(table, kind), isExported});
      }
    }
  }

  // For a fixed entry the kind of the bundle is itself the segment number. A moveable entry brings
  // its own, so entries of one bundle can lie in different segments.
  NeAddress ReadEntryAddress(ByteReader& table, uint8_t segment) const {
    if (segment == NeAddress::kConstant) return {segment, table.Word()};
    if (segment == kMoveableSegment) {
      table.Word();  // an INT 3Fh instruction
      segment = table.Byte();
    }
    return Address(segment, table.Word());
  }

  void ReadNames() {
    // Read apart from the rest, because ReadNameTable drops names with the ordinal 0 and this is
    // one of them.
    result_.moduleName = AsciiUpper(Table(header_.residentNames).CountedText());
    RequireSound(!result_.moduleName.empty());
    ReadNameTable(Table(header_.residentNames));
    if (header_.nonResidentBytes == 0) return;
    // This offset counts from the start of the file, so the reader is not made by Table.
    ReadNameTable(ByteReader(file_, header_.nonResidentNames).Part(header_.nonResidentBytes));
  }

  // The first name of a table, with the ordinal 0, describes the module.
  void ReadNameTable(ByteReader table) {
    while (!table.AtEnd()) {
      const std::string_view name = table.CountedText();
      if (name.empty()) return;
      const uint16_t ordinal = table.Word();
      if (ordinal != 0) result_.names.push_back({std::string(name), ordinal});
    }
  }

  std::string_view ImportedName(uint16_t offset) const {
    return Table(header_.importedNames + offset).CountedText();
  }

  void ReadImportedModules() {
    ByteReader table = Table(header_.moduleTable);
    for (int i = 0; i < header_.moduleCount; ++i) {
      const std::string_view name = ImportedName(table.Word());
      RequireSound(name.find_first_of("\\/:") == std::string_view::npos);  // a name, never a path
      result_.importedModules.emplace_back(name);
    }
  }

  NeSegment ReadSegment(ByteReader& table) {
    NeSegment segment{.sector = table.Word()};
    const uint32_t fileBytes = SizeFrom(table.Word());
    segment.flags = table.Word();
    segment.memoryBytes = SizeFrom(table.Word());
    // Without a sector the segment has no bytes in the file, only a size in memory, and no
    // relocations are read for it.
    if (segment.sector == 0) return segment;

    // The sector is widened before the shift. Sector 20h with a shift of 9 lies at 4000h.
    ByteReader data(file_, uint64_t{segment.sector} << result_.alignmentShift);
    segment.bytes = (segment.flags & kIteratedFlag) != 0 ? Expand(data.Part(fileBytes))
                                                         : std::string(data.Bytes(fileBytes));
    // The memory must hold at least the bytes that were read, whatever size the table gives;
    // expanded data may be longer than it says.
    segment.memoryBytes = std::max<uint32_t>(segment.memoryBytes, segment.bytes.size());
    for (int count = (segment.flags & kRelocationsFlag) != 0 ? data.Word() : 0; count > 0;
         --count) {
      // The count runs on over all segments of the file and does not start again with each.
      RequireSound(++relocationCount_ <= kMaxRelocations);
      if (auto relocation = ReadRelocation(data)) segment.relocations.push_back(*relocation);
    }
    return segment;
  }

  // A record has eight bytes: the field, the flags and three words. All of them are read before
  // anything is decided, so that the reader stands at the next record even when this one is
  // dropped.
  std::optional<NeRelocation> ReadRelocation(ByteReader& data) const {
    enum TargetKind { kInternal, kByOrdinal, kByName, kCoprocessorFixup };
    constexpr uint8_t kAdditiveFlag = 4;
    using Field = NeRelocation::Field;

    const auto field = static_cast<Field>(data.Byte() & 0x0F);
    const uint8_t flags = data.Byte();
    NeRelocation relocation{field, (flags & kAdditiveFlag) != 0, data.Word()};
    const uint16_t where = data.Word();
    const uint16_t what = data.Word();
    const int kind = flags & 3;
    if (kind == kCoprocessorFixup) {
      constexpr uint16_t kFixupKinds = 6;
      if (where == 0 || where > kFixupKinds) return std::nullopt;  // of no use with a coprocessor
      relocation.coprocessorFixup = static_cast<uint8_t>(where);
      return relocation;
    }
    // Tested only now, because a coprocessor fixup returns above and its field does not count.
    RequireSound(field == Field::LowByte || field == Field::Selector ||
                 field == Field::FarAddress || field == Field::Offset);

    if (kind == kInternal) {
      const uint8_t segment = where & 0xFF;
      // For a moveable target the last word is an ordinal, which the entry table turns into an
      // address; for a fixed one it is the offset itself.
      relocation.target = segment == kMoveableSegment ? EntryAddress(what) : Address(segment, what);
    } else {
      RequireSound(where >= 1 && where <= header_.moduleCount);
      // The file counts modules from 1, the vector from 0.
      relocation.importedModule = where - 1;
      // By name, the word is an offset into the table of imported names; otherwise it is the
      // ordinal.
      relocation.imported = kind == kByName ? ResourceName(ImportedName(what)) : ResourceName(what);
    }
    return relocation;
  }

  // A binary search, which works because ReadEntries adds entries with rising ordinals. With the
  // ordinals 1, 2 and 6, a search for 4 stops at 6 and the file counts as malformed.
  NeAddress EntryAddress(uint16_t ordinal) const {
    const auto entry = std::partition_point(result_.entries.begin(), result_.entries.end(),
                                            [&](const NeEntry& e) { return e.ordinal < ordinal; });
    RequireSound(entry != result_.entries.end() && entry->ordinal == ordinal);
    return entry->address;
  }

  // With the high bit set the rest is a number, so 800Ah is resource 10. Otherwise the word is the
  // offset of a text, counted from the start of the resource table.
  ResourceName NameOfResource(uint16_t word) const {
    if (word & kNumberedResource) return word & ~kNumberedResource;
    return Table(header_.resourceTable + word).CountedText();
  }

  void ReadResources() {
    ByteReader table = Table(header_.resourceTable);
    const uint16_t shift = table.Word();
    RequireSound(shift <= kMaxShift);
    // A type of 0 ends the table.
    while (const uint16_t type = table.Word()) {
      const uint16_t count = table.Word();
      table.Bytes(4);
      for (int i = 0; i < count; ++i) {
        const uint32_t offset = uint32_t{table.Word()} << shift;
        const uint32_t bytes = uint32_t{table.Word()} << shift;
        table.Word();  // flags
        const uint16_t name = table.Word();
        table.Bytes(4);
        // The offset is checked first because substr throws out_of_range for a start beyond the
        // end, and ParseNeFile does not catch that.
        RequireSound(offset <= file_.size() && result_.resources.size() < kMaxResources);
        // The last resource need not be padded to its full length.
        const auto present = static_cast<uint32_t>(file_.substr(offset, bytes).size());
        result_.resources.push_back({NameOfResource(type), NameOfResource(name), offset, present});
      }
    }
  }

  std::string_view file_;
  // Must stay between the file and the header: members are initialised in this order, and reading
  // the header through Table uses both others. Its 64 bits keep the sum with a table's offset from
  // wrapping.
  uint64_t headerOffset_;
  Header header_;
  NeFile result_;
  size_t relocationCount_ = 0;
};

}  // namespace

std::optional<NeFile> ParseNeFile(std::string_view bytes) {
  try {
    return Parser(bytes).Parse();
  } catch (const MalformedFile&) {
    return std::nullopt;
  }
}

}  // namespace zem::kernel

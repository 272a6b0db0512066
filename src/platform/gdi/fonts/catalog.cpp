/*
 * Finds the face that draws a requested font. Faces added from files are tried first, by name;
 * otherwise the name, character set and pitch lead to a built-in family, which offers an embedded
 * bitmap if one fits and an outline if not. FaceOf remembers the result in the font along with its
 * size on the device, and OpenFace shares faces between equal requests. ListFonts reports from the
 * same family table and the same list of added faces, which AddFontFile and RemoveFontFile change.
 */
#include "platform/gdi/fonts/catalog.h"

#include <deque>

#include "platform/base/ansi_text.h"
#include "platform/base/embedded_file.h"
#include "platform/gdi/device/context.h"

namespace zem {

std::span<const EmbeddedFile> EmbeddedFonts();

namespace gdi {
namespace {

constexpr int kDefaultHeight = 16;
constexpr int kMaxHeight = 4096;
// Angles are in tenths of a degree.
constexpr int kFullTurn = 3600;
/// A bitmap face is crisper than an outline, and is taken even if its cell is lower by this much.
constexpr int kMaxPadding = 2;
constexpr size_t kCachedFaces = 32;
// Limits how far AddFontFile follows the number of faces that a file claims to have.
constexpr int kMaxFacesInFile = 64;
constexpr uint8_t kPitchMask = 0x03;
constexpr uint8_t kFamilyMask = 0xF0;

/// One size of a bitmap face, in pixels.
struct Strike {
  // Compared with negative font heights and used in the file name, while cellHeight is compared
  // with positive ones.
  int characterHeight;
  int cellHeight;
};

constexpr Strike kSansStrikes[] = {{8, 10}, {10, 12}, {12, 14}, {14, 16}, {18, 21}, {24, 27}};
constexpr Strike kSerifStrikes[] = {{8, 9}, {10, 12}, {12, 14}, {14, 15}, {18, 19}, {24, 26}};
constexpr Strike kCourierStrikes[] = {{8, 9}, {10, 10}, {12, 13}, {14, 15}, {18, 18}, {24, 24}};
constexpr Strike kTerminalStrikes[] = {{12, 12}, {14, 14}, {16, 16}, {18, 18}, {20, 20},
                                       {22, 22}, {24, 24}, {28, 28}, {32, 32}};

/// The files of one look. In the names of the bitmap files, # stands for the size; they go by
/// style: regular, bold, italic, both.
struct Design {
  std::span<const Strike> strikes;
  std::array<std::string_view, 4> bitmaps;
  std::string_view bitmapSuffix;
  std::string_view outlines;
  uint8_t pitchAndFamily;
};

constexpr std::string_view kLatinSuffix = "-ISO8859-1.pcf.gz";
constexpr std::string_view kOemBitmaps = "ter-u16b_unicode.pcf.gz";
constexpr std::string_view kOutlineStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};

constexpr Design kSans{kSansStrikes,
                       {"helvR#", "helvB#", "helvO#", "helvBO#"},
                       kLatinSuffix,
                       "LiberationSans-",
                       VARIABLE_PITCH | FF_SWISS};
constexpr Design kSerif{kSerifStrikes,
                        {"timR#", "timB#", "timI#", "timBI#"},
                        kLatinSuffix,
                        "LiberationSerif-",
                        VARIABLE_PITCH | FF_ROMAN};
constexpr Design kCourier{kCourierStrikes,
                          {"courR#", "courB#", "courO#", "courBO#"},
                          kLatinSuffix,
                          "LiberationMono-",
                          FIXED_PITCH | FF_MODERN};
// There are bitmaps for regular and bold only. The two italic places stay empty, which sends those
// styles to the outlines.
constexpr Design kTerminal{kTerminalStrikes,
                           {"ter-u#n", "ter-u#b"},
                           "_iso-8859-1.pcf.gz",
                           "LiberationMono-",
                           FIXED_PITCH | FF_MODERN};

struct Family {
  std::string_view name;
  const Design& design;
  /// What FW_DONTCARE gives.
  int16_t weight;
  uint8_t charSet = ANSI_CHARSET;
};

constexpr Family kFamilies[] = {
    {"System", kSans, FW_BOLD},     {"Fixedsys", kTerminal, FW_BOLD},
    {"Helv", kSans, FW_NORMAL},     {"Terminal", kTerminal, FW_BOLD, OEM_CHARSET},
    {"Tms Rmn", kSerif, FW_NORMAL}, {"Courier", kCourier, FW_NORMAL},
};

constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"Helvetica", "Helv"},      {"Arial", "Helv"},
    {"MS Sans Serif", "Helv"},  {"Swiss", "Helv"},
    {"Modern", "Helv"},         {"Times", "Tms Rmn"},
    {"Roman", "Tms Rmn"},       {"MS Serif", "Tms Rmn"},
    {"Times Roman", "Tms Rmn"}, {"Times New Roman", "Tms Rmn"},
    {"Courier New", "Courier"},
};

struct AddedFace {
  std::string fileName;
  FaceFile file;
  FaceTraits traits;
};

constinit std::vector<AddedFace> gAddedFaces;

const Family* FamilyNamed(std::string_view name) {
  for (auto [alias, meant] : kAliases) {
    // The search goes on with the replaced name. None of the replacements is itself an alias, so
    // at most one takes place.
    if (EqualsIgnoringCase(name, alias)) name = meant;
  }
  const auto* family =
      std::find_if(std::begin(kFamilies), std::end(kFamilies),
                   [&](const Family& f) { return EqualsIgnoringCase(name, f.name); });
  return family != std::end(kFamilies) ? family : nullptr;
}

// A known name wins over all else, then the OEM character set, then pitch and family. The names
// given here must stay in kFamilies, because the pointers are followed without a check.
const Family& ChooseFamily(const LogFont& font) {
  if (const Family* named = FamilyNamed(font.FaceName())) return *named;
  const int family = font.pitchAndFamily & kFamilyMask;
  const int pitch = font.pitchAndFamily & kPitchMask;
  if (font.charSet == OEM_CHARSET) return *FamilyNamed("Terminal");
  if (pitch == FIXED_PITCH || (family == FF_MODERN && pitch != VARIABLE_PITCH)) {
    return *FamilyNamed("Courier");
  }
  return *FamilyNamed(family == FF_ROMAN || family == FF_SCRIPT ? "Tms Rmn" : "Helv");
}

FaceFile Embedded(std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedFonts()) {
    if (file.name == name) return {file.bytes};
  }
  return {};
}

const Strike* ChooseStrike(const Design& design, int height) {
  const Strike* best = nullptr;
  for (const Strike& strike : design.strikes) {
    // A positive height means the cell, a negative one the characters alone. For kSans, 18 takes
    // the 16-pixel cell with a slack of 2, but 20 finds nothing, as 16 is too low and 21 too high.
    // A height of -12 needs characters of exactly 12.
    const int slack = height > 0 ? height - strike.cellHeight : -height - strike.characterHeight;
    // The tables run from small to large, so the last match is the tallest that fits: 14 accepts
    // the cells of 12 and 14 and ends with 14.
    if (slack >= 0 && slack <= (height > 0 ? kMaxPadding : 0)) best = &strike;
  }
  return best;
}

/// No bytes if the design has no such bitmaps.
FaceFile BitmapFile(const Design& design, int style, const FaceRequest& request) {
  const Strike* strike = ChooseStrike(design, request.height);
  std::string name(design.bitmaps[style]);
  // Bitmaps serve only upright text; any other angle leads to the outlines.
  if (strike == nullptr || name.empty() || request.angle != 0) return {};
  const int size = strike->characterHeight;
  // File names have sizes of two digits, so "helvR#" becomes "helvR08" for 8 and "helvR14" for 14.
  name.replace(name.find('#'), 1, (size < 10 ? "0" : "") + std::to_string(size));
  // There is one OEM file. Size 16 in bold gives "ter-u16b", with which its name starts; other
  // sizes and styles get no bitmap.
  if (request.oem) return kOemBitmaps.starts_with(name) ? Embedded(kOemBitmaps) : FaceFile();
  return Embedded(name.append(design.bitmapSuffix));
}

std::shared_ptr<Face> OpenFace(const FaceRequest& request) {
  // Never destroyed, like the stock fonts that share its faces.
  static auto& recent = *new std::deque<std::shared_ptr<Face>>;
  for (const std::shared_ptr<Face>& face : recent) {
    // A hit does not move to the front, so the face dropped later is the one opened longest ago,
    // not the one unused for longest.
    if (face->Request() == request) return face;
  }
  // Only this list's reference goes away; a font that still holds the face keeps it alive.
  if (recent.size() == kCachedFaces) recent.pop_back();
  return recent.emplace_front(std::make_shared<Face>(request));
}

bool WantsBold(const LogFont& font, int naturalWeight) {
  // FW_DONTCARE takes the family's own weight, so "System" is bold unless a lighter weight is
  // asked for. FW_MEDIUM itself does not count as bold.
  return (font.weight == FW_DONTCARE ? naturalWeight : font.weight) > FW_MEDIUM;
}

std::shared_ptr<Face> MatchAddedFace(const LogFont& font, FaceRequest request) {
  const auto misfit = [&](const FaceTraits& traits) {
    // A height of 0 in the traits marks a face without a fixed size, which fits any request.
    const int sizeError =
        traits.height == 0 ? 0 : std::abs(traits.height - std::abs(request.height));
    // One pixel of height costs 4, more than a wrong slant (2) and a wrong weight (1) together.
    // The right size in the wrong style therefore beats the right style one pixel off.
    return 4 * sizeError + (traits.bold != WantsBold(font, FW_NORMAL)) +
           2 * (traits.italic != (font.italic != 0));
  };
  const AddedFace* best = nullptr;
  for (const AddedFace& added : gAddedFaces) {
    if (!EqualsIgnoringCase(added.traits.name, font.FaceName())) continue;
    // The comparison is strict, so of two equally good faces the one added first is kept.
    if (best == nullptr || misfit(added.traits) < misfit(best->traits)) best = &added;
  }
  if (best == nullptr) return nullptr;
  request.file = best->file;
  request.name = best->traits.name;
  // A face of fixed size is used as it is, neither scaled nor turned. Clearing both fields also
  // lets requests for different heights share one Face.
  if (best->traits.height != 0) request.height = request.angle = 0;
  return OpenFace(request);
}

LogFont Describe(std::string_view name, int height, int16_t weight, uint8_t pitchAndFamily) {
  LogFont font{
      .height = static_cast<int16_t>(height), .weight = weight, .pitchAndFamily = pitchAndFamily};
  font.SetFaceName(name);
  return font;
}

/// The font's width and height in the DC's pixels.
Point SizeOnDevice(const Dc& dc, const Font& font) {
  // Grows with the resolution: 16 pixels on the screen become 32 on a device with twice the dots
  // per inch.
  const int defaultHeight = kDefaultHeight * dc.DotsPerInch() / kScreenDotsPerInch;
  // Stock fonts are as large on paper as on the screen, and no mapping scales them.
  if (font.handle && font.handle.value < kStockHandleLimit) {
    return {0, font.log.height * dc.DotsPerInch() / kScreenDotsPerInch};
  }
  const Spot size = dc.state.mapping.SizeToDevice({font.log.width, font.log.height});
  const int width = std::min(std::abs(size.x), kMaxHeight);
  // Mapping can flip signs or shrink a size to nothing, so the magnitude is kept between 1 and
  // kMaxHeight and the sign is taken from the font again: -12 mapped to 24 gives -24.
  const int height = std::clamp(std::abs(size.y), 1, kMaxHeight);
  return {width, font.log.height == 0 ? defaultHeight : font.log.height < 0 ? -height : height};
}

}  // namespace

Face& FaceOf(const Dc& dc) {
  Font& font = *dc.state.font;
  const Point size = SizeOnDevice(dc, font);
  // The same font can be used on DCs with different mappings or resolutions, so the stored face
  // holds only for the size it was matched at.
  if (!font.face || font.faceSize != size) {
    font.face = MatchFace(font.log, size);
    font.faceSize = size;
  }
  return *font.face;
}

std::shared_ptr<Face> MatchFace(const LogFont& font, Point size) {
  // The angle is brought into the range 0 to 3599, negative ones included: -900 becomes 2700.
  FaceRequest request{.height = size.y,
                      .width = size.x,
                      .angle = (font.escapement % kFullTurn + kFullTurn) % kFullTurn};
  if (std::shared_ptr<Face> added = MatchAddedFace(font, request)) return added;

  const Family& family = ChooseFamily(font);
  // Bold adds 1 and italic 2, which gives the index into both the bitmap names and kOutlineStyles.
  const int style = WantsBold(font, family.weight) + 2 * (font.italic != 0);
  request.name = family.name;
  request.family = family.design.pitchAndFamily & kFamilyMask;
  request.oem = family.charSet == OEM_CHARSET;
  // BitmapFile reads the height, angle and OEM flag from the request, so these must be set by now.
  request.file = BitmapFile(family.design, style, request);
  if (!request.file.bytes.empty()) {
    std::shared_ptr<Face> face = OpenFace(request);
    // A bitmap is accepted only at its natural width. If another width is asked for, the outline
    // below replaces it.
    if (request.width == 0 || request.width == face->Metrics().aveCharWidth) return face;
  }
  request.file =
      Embedded(std::string(family.design.outlines).append(kOutlineStyles[style]) + ".ttf");
  return OpenFace(request);
}

std::vector<LogFont> ListFonts(std::string_view name) {
  std::vector<LogFont> fonts;
  for (const Family& family : kFamilies) {
    const auto add = [&](int height) {
      fonts.push_back(Describe(family.name, height, family.weight, family.design.pitchAndFamily));
      fonts.back().charSet = family.charSet;
    };
    // An empty name matches no family, so each one gets this single entry and its strikes are
    // skipped.
    if (name.empty()) add(kDefaultHeight);
    if (&family != FamilyNamed(name)) continue;
    for (const Strike& strike : family.design.strikes) add(strike.cellHeight);
  }
  for (const AddedFace& added : gAddedFaces) {
    const FaceTraits& traits = added.traits;
    const auto isListed = [&](const LogFont& font) { return font.FaceName() == traits.name; };
    // Also looks at the added faces listed so far, so a name with several sizes or styles appears
    // once.
    const bool wanted = name.empty() ? std::none_of(fonts.begin(), fonts.end(), isListed)
                                     : EqualsIgnoringCase(name, traits.name);
    if (!wanted) continue;
    fonts.push_back(Describe(traits.name, traits.height != 0 ? traits.height : kDefaultHeight,
                             traits.bold ? FW_BOLD : FW_NORMAL,
                             traits.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH));
    fonts.back().italic = traits.italic;
  }
  return fonts;
}

int AddFontFile(std::string_view fileName, std::string contents) {
  // Adding a file again replaces its faces instead of doubling them.
  RemoveFontFile(fileName);
  // Every face shares ownership of the contents, so the bytes last as long as any face needs them,
  // even after the file is removed from the list.
  const auto owner = std::make_shared<const std::string>(std::move(contents));
  int count = 0;
  // Starts with a count of 1 to get at the first face, whose traits then give the real number. A
  // face that cannot be read ends the loop, but those before it stay.
  for (int faceCount = 1; count < faceCount; ++count) {
    const FaceFile file{AsBytes(*owner), count, owner};
    const std::optional<FaceTraits> traits = InspectFace(file);
    if (!traits) break;
    faceCount = std::min(traits->faceCount, kMaxFacesInFile);
    gAddedFaces.push_back({std::string(fileName), file, *traits});
  }
  return count;
}

bool RemoveFontFile(std::string_view fileName) {
  const auto isFromFile = [&](const AddedFace& added) {
    return EqualsIgnoringCase(added.fileName, fileName);
  };
  return std::erase_if(gAddedFaces, isFromFile) > 0;
}

}  // namespace gdi
}  // namespace zem

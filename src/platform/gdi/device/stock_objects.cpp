/*
 * Makes the stock objects on demand and keeps them in an array indexed by handle. FindObject comes
 * here for handles outside the registered range, so stock objects are found like others but take
 * no room in that table. GetStockObject turns the public index into a handle first, and only
 * brushes are shifted on the way.
 */
#include "platform/base/constants.h"
#include "platform/gdi/device/logical_palette.h"
#include "platform/gdi/device/tools.h"

namespace zem {
namespace gdi {
namespace {

// A stock object's handle is its number, except for the brushes: a window class may name a system
// colour plus one in place of a brush, and those numbers must stay clear of them.
constexpr uint16_t kFirstBrushHandle = 24;
// The first number after the brushes, which take 24 to 29. GetStockObject never gives it out;
// DefaultBitmap is the way to it.
constexpr uint16_t kDefaultBitmapHandle = 30;

std::shared_ptr<Object> MakeBrush(uint16_t style, uint8_t grey) {
  return std::make_shared<Brush>(LogBrush{style, Rgb(grey, grey, grey)});
}

std::shared_ptr<Object> MakePen(uint16_t style, uint8_t grey) {
  return std::make_shared<Pen>(LogPen{.style = style, .color = Rgb(grey, grey, grey)});
}

std::shared_ptr<Object> MakeFont(std::string_view name, int16_t height, int16_t weight,
                                 uint8_t pitchAndFamily, uint8_t charSet = ANSI_CHARSET) {
  LogFont font{
      .height = height, .weight = weight, .charSet = charSet, .pitchAndFamily = pitchAndFamily};
  font.SetFaceName(name);
  return std::make_shared<Font>(font);
}

std::shared_ptr<Object> MakeDefaultPalette() {
  PaletteEntry entries[kStaticColorCount];
  // Entry i has the default colour of the i-th static place, so Realize finds these colours in
  // place while the static ones are in use.
  for (int i = 0; i < kStaticColorCount; ++i) entries[i] = EntryOf(DefaultColors()[StaticPixel(i)]);
  return std::make_shared<Palette>(entries);
}

std::shared_ptr<Object> MakeStockObject(uint16_t handle) {
  constexpr uint8_t kFixed = FIXED_PITCH | FF_MODERN;
  constexpr uint8_t kSwiss = VARIABLE_PITCH | FF_SWISS;
  switch (handle) {
    case kFirstBrushHandle + WHITE_BRUSH:
      return MakeBrush(BS_SOLID, 255);
    case kFirstBrushHandle + LTGRAY_BRUSH:
      return MakeBrush(BS_SOLID, 192);
    case kFirstBrushHandle + GRAY_BRUSH:
      return MakeBrush(BS_SOLID, 128);
    case kFirstBrushHandle + DKGRAY_BRUSH:
      return MakeBrush(BS_SOLID, 64);
    case kFirstBrushHandle + BLACK_BRUSH:
      return MakeBrush(BS_SOLID, 0);
    case kFirstBrushHandle + NULL_BRUSH:
      return MakeBrush(BS_NULL, 0);
    case WHITE_PEN:
      return MakePen(PS_SOLID, 255);
    case BLACK_PEN:
      return MakePen(PS_SOLID, 0);
    case NULL_PEN:
      return MakePen(PS_NULL, 0);
    case OEM_FIXED_FONT:
      return MakeFont("Terminal", 16, FW_BOLD, kFixed, OEM_CHARSET);
    case ANSI_FIXED_FONT:
      return MakeFont("Courier", 13, FW_NORMAL, kFixed);
    case ANSI_VAR_FONT:
      return MakeFont("Helv", 13, FW_NORMAL, kSwiss);
    case SYSTEM_FONT:
      return MakeFont("System", 16, FW_BOLD, kSwiss);
    case DEVICE_DEFAULT_FONT:
      return MakeFont("Courier", 16, FW_NORMAL, kFixed);
    case SYSTEM_FIXED_FONT:
      return MakeFont("Fixedsys", 16, FW_BOLD, kFixed);
    case DEFAULT_PALETTE:
      return MakeDefaultPalette();
    case kDefaultBitmapHandle:
      return Bitmap::Make(1, 1, true);
    // Handle 0 ends here as well, since the white brush has 24 instead. A null handle therefore
    // finds no object.
    default:
      return nullptr;
  }
}

}  // namespace

Object* FindStockObject(uint16_t handle) {
  // Never destroyed: globals of other folders may still draw at exit.
  static auto& objects = *new std::array<std::shared_ptr<Object>, kStockHandleLimit>;
  // Must precede the indexing: FindObject passes on any handle outside its own range.
  if (handle >= kStockHandleLimit) return nullptr;
  if (!objects[handle]) {
    objects[handle] = MakeStockObject(handle);
    // Register is not involved, so the handle is set here. A number without an object stays empty
    // and is tried again at each call.
    if (objects[handle]) objects[handle]->handle = GdiHandle(handle);
  }
  return objects[handle].get();
}

Bitmap& DefaultBitmap() {
  // Relies on MakeStockObject having a bitmap under this number, as there is no check for null.
  return *Find<Bitmap>(BitmapHandle(kDefaultBitmapHandle));
}

}  // namespace gdi

GdiHandle GetStockObject(int index) {
  // Keeps out the default bitmap and negative numbers. A gap within the range is caught below,
  // where the lookup finds nothing.
  if (index < WHITE_BRUSH || index > SYSTEM_FIXED_FONT) return {};
  const gdi::Object* object =
      gdi::FindStockObject(index <= NULL_BRUSH ? gdi::kFirstBrushHandle + index : index);
  return object != nullptr ? object->handle : GdiHandle();
}

}  // namespace zem

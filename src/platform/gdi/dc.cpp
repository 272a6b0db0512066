#include "platform/gdi/dc.h"

#include "platform/base/ansi_text.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/print_job.h"
#include "platform/gdi/device/screen.h"

namespace zem {

using namespace gdi;

namespace {

constexpr size_t kMaxSavedStates = INT16_MAX;

/// Each saved state has its own copy of the clipping region.
bool HasRoomToSave(const Dc& dc) {
  constexpr size_t kMaxSavedRects = 1 << 20;
  const size_t rects = dc.state.clip ? dc.state.clip->Rects().size() : 0;
  return dc.saved.size() < kMaxSavedStates && dc.saved.size() * rects <= kMaxSavedRects;
}

bool NamesScreen(std::string_view driver) {
  return EqualsIgnoringCase(driver, "DISPLAY");
}

int ChangeMode(DcHandle handle, int function, int DcState::*setting, int mode, int lastMode) {
  if (mode < 1 || mode > lastMode) return 0;
  Dc* dc = BeginCall(handle, function, {mode});
  return dc != nullptr ? std::exchange(dc->state.*setting, mode) : 0;
}

ColorRef ChangeColor(DcHandle handle, int function, ColorRef DcState::*setting, ColorRef color) {
  Dc* dc = BeginCall(handle, function, {HighWord(color), LowWord(color)});
  return dc != nullptr ? std::exchange(dc->state.*setting, color) : kInvalidColor;
}

}  // namespace

DcHandle CreateDC(std::string_view driver, std::string_view, std::string_view, uint32_t) {
  if (driver.empty()) return {};
  if (NamesScreen(driver)) {
    const DcTarget screen{.surface = ScreenSurface(), .visible = kWholePlane};
    return RegisterDc(std::make_shared<Dc>(DcKind::Screen, screen));
  }
  auto dc = std::make_shared<Dc>(DcKind::Printer);
  dc->job = PrintJob::Make();
  if (!dc->job) return {};
  dc->Aim({.surface = dc->job->Page(), .visible = dc->job->Page()->Bounds()});
  return RegisterDc(std::move(dc));
}

DcHandle CreateIC(std::string_view driver, std::string_view, std::string_view, uint32_t) {
  if (driver.empty()) return {};
  return RegisterDc(std::make_shared<Dc>(NamesScreen(driver) ? DcKind::Screen : DcKind::Printer));
}

DcHandle CreateCompatibleDC(DcHandle dc) {
  if (dc && Find<Dc>(dc) == nullptr) return {};
  return RegisterDc(std::make_shared<Dc>(DcKind::Memory));
}

bool DeleteDC(DcHandle handle) {
  Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || dc->type == DcKind::Window || dc->type == DcKind::Metafile) return false;
  Unregister(*dc);
  return true;
}

MemoryDc::MemoryDc(BitmapHandle bitmap) {
  if (Find<Bitmap>(bitmap) == nullptr) return;
  dc_ = CreateCompatibleDC({});
  SelectObject(dc_, bitmap);
}

int SaveDC(DcHandle handle) {
  Dc* dc = BeginCall(handle, META_SAVEDC, {});
  if (dc == nullptr || !HasRoomToSave(*dc)) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

bool RestoreDC(DcHandle handle, int level) {
  Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  const int depth = static_cast<int>(dc->saved.size());
  const int remaining = level < 0 ? depth + level : level - 1;
  if (remaining < 0 || remaining >= depth) return false;

  // Recorded as a step back, which stays right whatever was saved before the metafile is played.
  BeginCall(handle, META_RESTOREDC, {remaining - depth});
  dc->state = std::move(dc->saved[remaining]);
  dc->saved.resize(remaining);
  dc->UpdateDrawable();
  return true;
}

Point GetDCOrg(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? dc->Target().screenOrigin : Point();
}

ColorRef SetTextColor(DcHandle dc, ColorRef color) {
  return ChangeColor(dc, META_SETTEXTCOLOR, &DcState::textColor, color);
}

ColorRef GetTextColor(DcHandle dc) {
  return GetSetting(dc, &DcState::textColor);
}

ColorRef SetBkColor(DcHandle dc, ColorRef color) {
  return ChangeColor(dc, META_SETBKCOLOR, &DcState::backColor, color);
}

ColorRef GetBkColor(DcHandle dc) {
  return GetSetting(dc, &DcState::backColor);
}

int SetBkMode(DcHandle dc, int mode) {
  return ChangeMode(dc, META_SETBKMODE, &DcState::backMode, mode, OPAQUE);
}

int GetBkMode(DcHandle dc) {
  return GetSetting(dc, &DcState::backMode);
}

int SetROP2(DcHandle dc, int mode) {
  return ChangeMode(dc, META_SETROP2, &DcState::mix, mode, R2_WHITE);
}

int GetROP2(DcHandle dc) {
  return GetSetting(dc, &DcState::mix);
}

int SetPolyFillMode(DcHandle dc, int mode) {
  return ChangeMode(dc, META_SETPOLYFILLMODE, &DcState::fillMode, mode, WINDING);
}

int GetPolyFillMode(DcHandle dc) {
  return GetSetting(dc, &DcState::fillMode);
}

int SetStretchBltMode(DcHandle dc, int mode) {
  return ChangeMode(dc, META_SETSTRETCHBLTMODE, &DcState::stretchMode, mode, COLORONCOLOR);
}

int GetStretchBltMode(DcHandle dc) {
  return GetSetting(dc, &DcState::stretchMode);
}

Point SetBrushOrg(DcHandle handle, int x, int y) {
  Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? std::exchange(dc->state.brushOrigin, {x, y}) : Point();
}

Point GetBrushOrg(DcHandle dc) {
  return GetSetting(dc, &DcState::brushOrigin);
}

}  // namespace zem

/*
 * Shares out the places of the system palette among logical palettes, with gHolders telling which
 * palette and entry each place serves. Realize finds places for a palette's colours and reuses
 * equal ones, while RealizeFirst serves only the leading entries and spends the places least seen.
 * Both leave the pixel values stale, and MatchPixels works them out again at the next lookup. A
 * change to an entry resets both version numbers, so that neither the cached pixels nor a settled
 * state outlives it.
 */
#include "platform/gdi/device/logical_palette.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/base/constants.h"

namespace zem::gdi {
namespace {

struct Holder {
  /// The place is only kept for the pixels that show it: its entry has another colour by now.
  static constexpr size_t kNoEntry = SIZE_MAX;

  // Null while nobody holds the place. It owns nothing: the palette's destructor vacates its
  // places, or this would dangle.
  const Palette* palette = nullptr;
  size_t index = 0;
};

/// An entry whose colour a place has by default.
struct Match {
  size_t index;
  Pixel place;
};

constinit std::array<Holder, kColorCount> gHolders{};
constinit std::optional<Colors> gColorsBefore;
int gSystemPaletteUse = SYSPAL_STATIC;

void Vacate(Pixel place) {
  gHolders[place] = {};
  ScreenColors().Set(place, DefaultColors()[place]);
}

using Places = std::bitset<kColorCount>;

Places StaticPlaces() {
  Places places;
  places.set(kBlackPixel).set(kWhitePixel);
  for (int i = 0; gSystemPaletteUse == SYSPAL_STATIC && i < kStaticColorCount; ++i) {
    places.set(StaticPixel(i));
  }
  return places;
}

/// Prefers a place that nobody holds, and among those the one with the entry's own number.
std::optional<Pixel> ChoosePlace(size_t index, const Places& taken, bool background) {
  std::optional<Pixel> heldByOther;
  for (size_t i = 0; i < kColorCount; ++i) {
    // The cast wraps round, so the search covers the whole table: from index 250 it goes on past
    // 255 to 0.
    const auto place = static_cast<Pixel>(index + i);
    if (taken[place]) continue;
    if (gHolders[place].palette == nullptr) return place;
    if (!heldByOther) heldByOther = place;
  }
  // A palette in the background goes without a place rather than take one from another palette.
  return background ? std::nullopt : heldByOther;
}

}  // namespace

int UseSystemPalette(int use) {
  // Whoever holds a static place loses it here, and the place gets its default colour back.
  for (int i = 0; use == SYSPAL_STATIC && i < kStaticColorCount; ++i) Vacate(StaticPixel(i));
  return std::exchange(gSystemPaletteUse, use);
}

int SystemPaletteUse() {
  return gSystemPaletteUse;
}

const Colors& ColorsBeforeRealizing() {
  return gColorsBefore ? *gColorsBefore : DefaultColors();
}

Palette::Palette(std::span<const PaletteEntry> entries)
    : entries_(entries.begin(), entries.end()) {}

Palette::~Palette() {
  ReleasePlaces();
}

void Palette::Resize(size_t count) {
  entries_.resize(count);
  // Holders of entries cut off here stay in gHolders until the next Realize; MatchPixels skips
  // them by checking the index.
  pixelsVersion_ = settledVersion_ = 0;
}

void Palette::SetEntry(size_t index, PaletteEntry entry) {
  entries_[index] = entry;
  pixelsVersion_ = settledVersion_ = 0;
}

void Palette::Animate(size_t index, PaletteEntry entry) {
  if ((entries_[index].flags & PC_RESERVED) == 0) return;
  // The entry keeps its own flags, so it stays reserved and can be animated again.
  entry.flags = entries_[index].flags;
  SetEntry(index, entry);
  // The held places change at once, without a Realize, and with them whatever is drawn in their
  // pixels.
  for (int place = 0; place < kColorCount; ++place) {
    if (gHolders[place].palette == this && gHolders[place].index == index) {
      ScreenColors().Set(place, ColorOf(entry), true);
    }
  }
}

ColorRef Palette::ColorAt(size_t index) const {
  const PaletteEntry entry = entries_[index < entries_.size() ? index : 0];
  return (entry.flags & PC_EXPLICIT) != 0 ? ScreenColors()[entry.red] : ColorOf(entry);
}

size_t Palette::NearestIndex(ColorRef color) const {
  size_t best = 0;
  int bestDistance = INT_MAX;
  // An exact match ends the search. Among equally near entries the first wins, since only a
  // smaller distance replaces the best.
  for (size_t index = 0; index < entries_.size() && bestDistance > 0; ++index) {
    if (const int distance = Distance(color, ColorAt(index)); distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

void Palette::MatchPixels(const ColorTable& device) {
  const bool onScreen = &device == &ScreenColors();
  pixels_.resize(entries_.size());
  for (size_t index = 0; index < entries_.size(); ++index) {
    // On the screen, an explicit entry's red component is itself the pixel value; other devices
    // get the nearest to the colour that it names.
    const bool namesPixel = onScreen && (entries_[index].flags & PC_EXPLICIT) != 0;
    pixels_[index] = namesPixel ? entries_[index].red : device.Nearest(ColorAt(index));
  }
  // A held place overrules the nearest colour. Another place may show the same colour, but only
  // the held one follows Animate.
  for (int place = 0; onScreen && place < kColorCount; ++place) {
    const Holder holder = gHolders[place];
    if (holder.palette == this && holder.index < pixels_.size()) pixels_[holder.index] = place;
  }
  pixelsVersion_ = device.Version();
}

void Palette::ReleasePlaces() {
  for (int place = 0; place < kColorCount; ++place) {
    if (gHolders[place].palette == this) Vacate(place);
  }
}

int Palette::Realize(bool background) {
  ColorTable& screen = ScreenColors();
  if (settledVersion_ == screen.Version()) return 0;
  // Copied before the places are released, so that a place which gets the same colour back does
  // not count as changed.
  const Colors before = screen.All();
  ReleasePlaces();

  // Colours that are there already keep their places, so that what was drawn in them stays right.
  Places taken = StaticPlaces();
  std::vector<size_t> homeless;
  std::vector<Match> borrowed;
  for (size_t index = 0; index < entries_.size(); ++index) {
    const PaletteEntry entry = entries_[index];
    if ((entry.flags & PC_EXPLICIT) != 0) continue;
    const Pixel nearest = screen.Nearest(ColorOf(entry));
    if (screen[nearest] == ColorOf(entry) && (entry.flags & (PC_RESERVED | PC_NOCOLLAPSE)) == 0) {
      // Such a place shows the right colour only by default. It gets no holder, and so can still
      // be given up below.
      if (!taken[nearest] && gHolders[nearest].palette == nullptr)
        borrowed.push_back({index, nearest});
      taken.set(nearest);
    } else {
      homeless.push_back(index);
    }
  }

  for (size_t index : homeless) {
    std::optional<Pixel> place = ChoosePlace(index, taken, background);
    // The earlier an entry, the more it matters: when places run out, the last ones give theirs up.
    if (!place && !borrowed.empty() && borrowed.back().index > index) {
      place = borrowed.back().place;
      borrowed.pop_back();
    }
    // Later entries would fare no better: the taken places only grow, and the last borrower's
    // index is already too low.
    if (!place) break;
    taken.set(*place);
    gHolders[*place] = {this, index};
    screen.Set(*place, ColorOf(entries_[index]), (entries_[index].flags & PC_RESERVED) != 0);
  }
  pixelsVersion_ = 0;

  int changed = 0;
  for (int place = 0; place < kColorCount; ++place) changed += before[place] != screen[place];
  if (changed > 0) gColorsBefore = before;
  return changed;
}

std::vector<Pixel> Palette::SparePlaces(size_t count, const PixelCounts& shown) const {
  const ColorTable& screen = ScreenColors();
  Places kept = StaticPlaces();
  Places named;
  for (size_t index = 0; index < entries_.size(); ++index) {
    const Pixel nearest = screen.Nearest(ColorAt(index));
    // Colours of the first entries must stay. Those of later entries may go, but only after
    // unnamed ones with as few pixels.
    if (screen[nearest] == ColorAt(index)) (index < count ? kept : named).set(nearest);
  }
  std::vector<Pixel> places;
  for (int place = 0; place < kColorCount; ++place) {
    if (!kept[place] && !screen.IsAnimated(place)) places.push_back(place);
  }
  const auto worth = [&](Pixel place) { return std::pair(shown[place], named.test(place)); };
  // Sorts by pixels shown, then by whether an entry names the colour. Of three places showing 5, 0
  // and 0 pixels, the unnamed one of the last two ends up at the back, where RealizeFirst takes it
  // first.
  std::stable_sort(places.begin(), places.end(),
                   [&](Pixel a, Pixel b) { return worth(a) > worth(b); });
  return places;
}

void Palette::RealizeFirst(size_t count, const PixelCounts& shown) {
  ColorTable& screen = ScreenColors();
  count = std::min(count, entries_.size());
  for (Holder& holder : gHolders) {
    // The place stays held, so its old colour remains for pixels already drawn, but MatchPixels no
    // longer gives it to the entry.
    if (holder.palette == this && holder.index < count) holder.index = Holder::kNoEntry;
  }
  std::vector<Pixel> spare = SparePlaces(count, shown);
  for (size_t index = 0; index < count && !spare.empty(); ++index) {
    const ColorRef color = ColorAt(index);
    if (screen[screen.Nearest(color)] == color) continue;
    gHolders[spare.back()] = {this, index};
    screen.Set(spare.back(), color);
    spare.pop_back();
  }
  pixelsVersion_ = 0;
  // Read after the last Set, so that Realize returns early only while the screen's colours are
  // still those left here.
  settledVersion_ = screen.Version();
  gColorsBefore = screen.All();
}

}  // namespace zem::gdi

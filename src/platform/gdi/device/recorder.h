#pragma once

#include <optional>

#include "platform/gdi/device/logical_palette.h"
#include "platform/gdi/device/tools.h"
#include "platform/gdi/formats/record.h"

namespace zem::gdi {

/// Collects the records of a metafile.
///
/// Whoever plays a metafile keeps a table of objects, in which each new one takes the first free
/// slot, and records name objects by slot. The recorder keeps the same table, to know the slots.
class Recorder {
 public:
  explicit Recorder(std::string_view fileName) : fileName_(fileName) {}

  const std::string& FileName() const { return fileName_; }

  void Write(const Record& record);

  /// A pen, brush, font or palette.
  void Select(Object& object);
  void RealizePalette(const Palette& palette);
  /// Null ends clipping.
  void SelectClip(const Region* region);
  void PaintRegion(int function, const Region& region, Brush* brush = nullptr,
                   std::optional<Point> thickness = {});

  /// The whole file; nothing if it has grown too large.
  std::optional<std::string> Finish();

 private:
  /// Records the object's making unless it is in the table.
  size_t SlotOf(Object& object);
  /// Regions can change, so one is recorded anew for each use.
  size_t SlotOfCopy(const Region& region);
  /// Records the end of the objects that only this table still holds.
  void DropDeadObjects();

  std::string fileName_;
  std::string records_;
  uint32_t longestRecordWords_ = 0;
  bool overflowed_ = false;
  std::vector<std::shared_ptr<Object>> slots_;
};

}  // namespace zem::gdi

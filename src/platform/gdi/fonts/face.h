#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/raster/plane.h"

struct FT_FaceRec_;

namespace zem::gdi {

/// A character's pixels, relative to the start of its base line.
struct Glyph {
  struct Run {
    int16_t y;
    int16_t left;
    int16_t right;
  };

  std::vector<Run> runs;
  Box bounds;
};

/// One face in a font file.
struct FaceFile {
  std::span<const uint8_t> bytes;
  int index = 0;
  /// Keeps the bytes alive unless they are a part of the executable.
  std::shared_ptr<const std::string> owner;

  bool operator==(const FaceFile& other) const {
    return bytes.data() == other.bytes.data() && index == other.index;
  }
};

struct FaceTraits {
  std::string name;
  int faceCount;
  bool bold;
  bool italic;
  bool fixedPitch;
  /// 0 if it is scalable.
  int height;
};

/// Nothing if the file is no font.
std::optional<FaceTraits> InspectFace(const FaceFile& file);

/// All that decides what a face's glyphs look like.
struct FaceRequest {
  FaceFile file;
  std::string name;
  /// In pixels: of the cell, or if negative of the characters. A bitmap face is only padded to it.
  int height = 0;
  /// Of an average character; 0 for the natural one.
  int width = 0;
  /// In tenths of a degree, counter-clockwise, from 0 to 3599.
  int angle = 0;
  uint8_t family = 0;
  bool oem = false;

  bool operator==(const FaceRequest&) const = default;
};

/// A face at one size and angle. Characters are measured and rendered when they are first used.
class Face {
 public:
  /// A face whose file cannot be read has no ink.
  explicit Face(FaceRequest request);
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face();

  const FaceRequest& Request() const { return request_; }
  /// In pixels.
  const TextMetrics& Metrics() const { return metrics_; }

  int Advance(char character) {
    int16_t& advance = advances_[static_cast<uint8_t>(character)];
    if (advance < 0) advance = Measure(character);
    return advance;
  }

  const Glyph& GlyphOf(char character) {
    std::unique_ptr<Glyph>& glyph = glyphs_[static_cast<uint8_t>(character)];
    if (!glyph) glyph = std::make_unique<Glyph>(Render(character));
    return *glyph;
  }

  /// The offset of the point that lies so far along the base line and so far below it.
  Spot Turn(int along, int below) const {
    return request_.angle == 0 ? Spot{along, below} : TurnByAngle(along, below);
  }

 private:
  void SizeBitmaps();
  void SizeOutlines();
  void SetCell(int ascent, int descent, int characterHeight);
  bool Load(char character, bool hinted);
  int16_t Measure(char character);
  Glyph Render(char character);
  Spot TurnByAngle(int along, int below) const;

  FaceRequest request_;
  FT_FaceRec_* face_;
  TextMetrics metrics_;
  std::array<int16_t, 256> advances_;
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

}  // namespace zem::gdi

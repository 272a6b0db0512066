#pragma once

// What a dialog is made from, whether it was written as text or is a program's block of memory.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/resource_name.h"

namespace zem::user {

/// In dialog units.
struct TemplateBox {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

struct ControlTemplate {
  std::string className;
  std::string text;
  uint32_t style = 0;
  uint16_t id = 0;
  TemplateBox box;
  std::string creationData;
};

struct DialogTemplate {
  uint32_t style = 0;
  TemplateBox box;
  bool isCentered = false;
  std::optional<ResourceName> menu;
  std::string className;  ///< Empty for the class of ordinary dialogs.
  std::string caption;
  int fontPoints = 0;
  std::string fontFace;
  std::vector<ControlTemplate> controls;
};

/// Reads the 16-bit layout. Nothing if the template does not end inside the bytes.
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace zem::user

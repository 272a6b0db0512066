#include "platform/user/dialogs/dialog_template.h"

#include "platform/base/constants.h"
#include "platform/user/resources/template_reader.h"

namespace zem::user {
namespace {

constexpr uint8_t kNumberFollows = 0xFF;
constexpr uint8_t kFirstClassCode = 0x80;
constexpr const char* kClassesByCode[] = {"Button",  "Edit",      "Static",
                                          "ListBox", "ScrollBar", "ComboBox"};

std::string ReadTextOrNumber(TemplateReader& reader) {
  if (reader.Peek() != kNumberFollows) return reader.Text();
  reader.Read<uint8_t>();
  return ResourceName(reader.Read<uint16_t>()).Text();
}

std::string ReadClassName(TemplateReader& reader) {
  const size_t code = reader.Peek() - kFirstClassCode;
  if (code >= std::size(kClassesByCode)) return reader.Text();
  reader.Read<uint8_t>();
  return kClassesByCode[code];
}

ControlTemplate ReadControl(TemplateReader& reader) {
  ControlTemplate control;
  control.box = reader.Read<TemplateBox>();
  control.id = reader.Read<uint16_t>();
  control.style = reader.Read<uint32_t>();
  control.className = ReadClassName(reader);
  control.text = ReadTextOrNumber(reader);
  control.creationData = reader.Bytes(reader.Read<uint8_t>());
  return control;
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes) {
  TemplateReader reader(bytes);
  DialogTemplate dialog;
  dialog.style = reader.Read<uint32_t>();
  const int controlCount = reader.Read<uint8_t>();
  dialog.box = reader.Read<TemplateBox>();
  if (const std::string menu = ReadTextOrNumber(reader); !menu.empty()) {
    dialog.menu = ResourceName(menu);
  }
  dialog.className = reader.Text();
  dialog.caption = reader.Text();
  if (dialog.style & DS_SETFONT) {
    dialog.fontPoints = reader.Read<int16_t>();
    dialog.fontFace = reader.Text();
  }
  for (int i = 0; i < controlCount; ++i) dialog.controls.push_back(ReadControl(reader));
  if (reader.HasOverrun()) return std::nullopt;
  return dialog;
}

}  // namespace zem::user

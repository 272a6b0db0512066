/*
 * Runs the Config dialog over global settings that live in several modules. ShowSettings copies
 * them into the controls, and TakeSettings copies them back only on Use or Save, so Cancel leaves
 * them alone. Colours take a detour through a ColorPicker, which sees each message first and holds
 * its own copy until then.
 */
#include "ide/dialogs/config_dialog.h"

#include "compiler/tokenize_line.h"
#include "ide/dialogs/color_picker.h"
#include "platform/base/constants.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/input.h"
#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/program_name.h"
#include "program/program_reader.h"
#include "program/program_writer.h"

namespace zem::ide {
namespace {

constexpr int kResource = 3;
constexpr uint16_t kShortestPage = 8;

enum Control { kUseButton = IDOK, kSaveButton = 6, kMinutesField = 17, kPageLengthField = 412 };

// Serves both directions, so a new check box needs just an entry here and a control with that
// number.
const std::pair<int, bool*> kCheckBoxes[] = {
    {4, &gSettings.savePosition},
    {5, &gCompilerSwitches.newCheck},
    {7, &gPrintSettings.lineNumbers},
    {15, &gSettings.autoSave},
    {16, &gMakeBak},
    {25, &gSettings.iconize},
    {26, &gSettings.restore},
    {52, &gKeepDef},
    {53, &gSettings.germanAtNextStart},
    {54, &gPrintSettings.oem},
    {55, &gPrintSettings.throughDriver},
    {408, &gCompilerSwitches.lowerNames},
    {409, &gMergeStripComments},
    {410, &gDropEmptyLines},
    {411, &gPrintSettings.finalFormFeed},
};

void ShowSettings(WindowHandle dialog) {
  for (const auto& [box, setting] : kCheckBoxes) CheckDlgButton(dialog, box, *setting);
  SetDlgItemInt(dialog, kMinutesField, gSettings.autoSaveMinutes, false);
  SetDlgItemInt(dialog, kPageLengthField, gPrintSettings.pageLength, false);
  // The procedure returns false for WM_INITDIALOG, which keeps the dialog manager from moving this
  // focus elsewhere.
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

void TakeSettings(WindowHandle dialog, const EditorColors& colors) {
  for (const auto& [box, setting] : kCheckBoxes) *setting = IsDlgButtonChecked(dialog, box) != 0;
  gSettings.colors = colors;
  // Held to what fits in a byte: 300 minutes become 255.
  gSettings.autoSaveMinutes =
      std::min<uint16_t>(GetDlgItemInt(dialog, kMinutesField, 0, false), UINT8_MAX);
  gPrintSettings.pageLength = GetDlgItemInt(dialog, kPageLengthField, 0, false);
  // Must follow the loop over the boxes, which would otherwise set finalFormFeed again. A length
  // of 7, or text that is no number and reads as 0, gives 0 and no form feed; 8 is kept.
  if (gPrintSettings.pageLength < kShortestPage) {
    gPrintSettings.pageLength = 0;
    gPrintSettings.finalFormFeed = false;
  }
}

}  // namespace

void ConfigCommand(Editor& editor) {
  ColorPicker picker(gSettings.colors);
  const auto procedure = [&picker](WindowHandle dialog, uint16_t message, uint16_t id,
                                   uint32_t lParam) {
    if (picker.Handle(dialog, message, id, lParam)) return true;
    if (message == WM_INITDIALOG) ShowSettings(dialog);
    if (message != WM_COMMAND) return false;
    const bool isAccepted = id == kUseButton || id == kSaveButton;
    if (isAccepted) TakeSettings(dialog, picker.Colors());
    // The button's number becomes RunDialog's result, by which Save is told from Use below.
    return (isAccepted || id == IDCANCEL) && EndDialog(dialog, id);
  };
  const int button = RunDialog(InLanguage(kResource), editor.Window(), procedure);
  editor.View().ApplySettings();
  if (button == kSaveButton && !SaveSettings()) editor.ErrorBox(kWriteFailureText);
}

}  // namespace zem::ide

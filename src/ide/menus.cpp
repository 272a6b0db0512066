#include "ide/menus.h"

#include "ide/command_ids.h"
#include "ide/editing/marks.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/kernel/modules.h"
#include "platform/user/clipboard.h"
#include "platform/user/cursor.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources/resources.h"
#include "platform/user/window.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

constexpr int kBlockPopupResource = 1;
constexpr int kQuickPopupResource = 3;

/// In the high word of an answer to WM_MENUCHAR.
constexpr uint16_t kExecuteItem = 2;

/// The line of a bookmark as its menu item gives it.
std::string MarkText(int number) {
  constexpr size_t kDigits = 5;
  if (gBookmarks.marks[number] == kNoMark) return "->";
  const std::string line = std::to_string(gBookmarks.marks[number]);
  return "-> " + std::string(kDigits - line.size(), ' ') + line;
}

}  // namespace

MenuHandle Menus::Popup::Items() const {
  return GetSubMenu(resource, 0);
}

Menus::Menus(Editor& editor)
    : editor_(editor),
      blockPopup_{LoadMenu(kApplicationInstance, InLanguage(kBlockPopupResource)), "BKCWPHYRMVSQD"},
      quickPopup_{LoadMenu(kApplicationInstance, InLanguage(kQuickPopupResource)), "FAYOLBK"} {
  ModifyMenu(GetSystemMenu(editor.Window(), false), SC_CLOSE, MF_BYCOMMAND, SC_CLOSE,
             "&Quit ZEM-BASIC\tAlt+F4");
  CheckFontItem();
}

Menus::~Menus() {
  DestroyMenu(blockPopup_.resource);
  DestroyMenu(quickPopup_.resource);
}

void Menus::ShowBlockPopup() {
  for (int number = 0; number < kBookmarkCount; ++number) {
    const uint16_t id = kSetFirstMark + number;
    ModifyMenu(blockPopup_.Items(), id, MF_BYCOMMAND, id,
               '&' + std::to_string(number) + '\t' + MarkText(number));
  }
  Track(blockPopup_);
}

void Menus::ShowQuickPopup() {
  for (int number = 0; number < kBookmarkCount; ++number) {
    const uint16_t id = kGotoFirstMark + number;
    const bool isSet = gBookmarks.marks[number] != kNoMark;
    ModifyMenu(quickPopup_.Items(), id, MF_BYCOMMAND | (isSet ? MF_ENABLED : MF_GRAYED), id,
               (isSet ? "&" : "") + std::to_string(number) + "\t " + MarkText(number));
  }
  Track(quickPopup_);
}

void Menus::Track(const Popup& popup) {
  const Point mouse = GetCursorPos();
  tracked_ = &popup;
  TrackPopupMenu(popup.Items(), 0, mouse.x, mouse.y, 0, editor_.Window());
  tracked_ = nullptr;
}

uint32_t Menus::MatchControlCharacter(uint16_t character) const {
  if (tracked_ == nullptr || character >= ' ') return 0;
  const size_t position = tracked_->letters.find(static_cast<char>('A' - 1 + character));
  return position == std::string_view::npos ? 0 : MakeLong(position, kExecuteItem);
}

void Menus::UpdatePasteItem() {
  EnableMenuItem(GetMenu(editor_.Window()), kPaste,
                 IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED);
}

void Menus::ToggleInsertMode() {
  editor_.Line().ToggleInserting();
  const std::string_view inserting = gSettings.german ? "&Einfügen"_ansi : "&Insert";
  const std::string_view overwriting = gSettings.german ? "&Ersetzen" : "&Overwrite";
  ModifyMenu(GetMenu(editor_.Window()), kInsertMenuItem, MF_BYCOMMAND, kInsertMenuItem,
             editor_.Line().IsInserting() ? inserting : overwriting);
  DrawMenuBar(editor_.Window());
}

void Menus::SelectEditorFont(EditorFont font) {
  if (std::exchange(gSettings.font, font) == font) return;
  CheckFontItem();
  editor_.View().ApplySettings();
}

void Menus::CheckFontItem() {
  for (int font = 0; font < kEditorFontCount; ++font) {
    CheckMenuItem(GetMenu(editor_.Window()), kFirstFont + font,
                  font == static_cast<int>(gSettings.font) ? MF_CHECKED : MF_UNCHECKED);
  }
}

}  // namespace zem::ide

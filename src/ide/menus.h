#pragma once

#include "ide/editor.h"

namespace zem::ide {

inline constexpr int kMenuBarResource = 5;

/// The menu bar's items that change, and the pop-ups of Ctrl+K and Ctrl+Q.
class Menus {
 public:
  explicit Menus(Editor& editor);
  Menus(const Menus&) = delete;
  ~Menus();

  void ShowBlockPopup();
  void ShowQuickPopup();
  /// The answer to WM_MENUCHAR: a pop-up's letter also works with Ctrl still held.
  uint32_t MatchControlCharacter(uint16_t character) const;

  void UpdatePasteItem();
  void ToggleInsertMode();
  void SelectEditorFont(EditorFont font);

 private:
  struct Popup {
    MenuHandle resource;
    std::string_view letters;  ///< of its items, by position

    MenuHandle Items() const;
  };

  void Track(const Popup& popup);
  void CheckFontItem();

  Editor& editor_;
  Popup blockPopup_;
  Popup quickPopup_;
  const Popup* tracked_ = nullptr;
};

}  // namespace zem::ide

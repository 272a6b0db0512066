#pragma once

// The list box. list_box.cpp keeps its items and answers the LB_ messages, list_box_view.cpp places
// and draws them, and list_box_input.cpp answers the keyboard and the mouse.

#include <string>
#include <vector>

#include "platform/user/controls/control.h"
#include "platform/user/controls/owner_draw.h"

namespace zem::user {

/// The list of a combo box has this class, and the combo box as its creation parameter. Its
/// notifications go to the combo box, and what concerns owner drawing to that one's parent.
inline constexpr char kComboListClass[] = "ComboLBox";

class ListBox : public Control {
 public:
  static constexpr int kNone = -1;

  int Count() const { return static_cast<int>(items_.size()); }
  int Selection() const { return Has(caret_) && items_[caret_].isSelected ? caret_ : kNone; }
  std::string TextOf(int index) const { return Has(index) ? items_[index].text : ""; }
  bool IsOwnerDrawn() const { return HasStyle(LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }

  /// That of all items together, as far as it matters for a window's size.
  int ContentHeight() const;

  /// kNone if the point lies on no item.
  int ItemAt(Point point) const;

  /// Makes it the only selected item, and scrolls to it. kNone selects nothing.
  void SelectOnly(int index);
  void AskOwnerToDraw(DcHandle dc, const Rect& area, int index, int action, int state) const;

 private:
  struct Item {
    std::string text;
    uint32_t data = 0;
    int height = 1;
    bool isSelected = false;
  };

  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;
  void OnFontChanged() override;

  bool Has(int index) const { return index >= 0 && index < Count(); }
  bool HasStrings() const { return !IsOwnerDrawn() || HasStyle(LBS_HASSTRINGS); }
  bool SelectsMany() const { return HasStyle(LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
  bool HasColumns() const { return HasStyle(LBS_MULTICOLUMN); }

  /// The control that the owner knows: this one, or its combo box.
  WindowHandle Face() const { return combo_ ? combo_ : window_; }
  WindowHandle Owner() const { return GetParent(Face()); }
  void Report(int notification) const;

  /// An owner-draw record that says which control it is about.
  template <typename Record>
  Record NewRecord() const {
    return {.controlType = static_cast<uint16_t>(combo_ ? ODT_COMBOBOX : ODT_LISTBOX),
            .controlId = GetWindowWord(Face(), GWW_ID)};
  }

  void OnCreate(const CreateStruct& creation);
  std::optional<int32_t> HandleItemMessage(const Message& message);
  std::optional<int32_t> HandleSelectionMessage(const Message& message);
  /// Nothing if the text cannot be read.
  std::optional<Item> ItemFrom(uint32_t parameter) const;
  int Compare(const Item& item, int index) const;
  int Add(Item item);
  int Insert(int index, Item item);
  int AddDirectory(const std::string& pattern, uint16_t kinds);
  int Delete(int index);
  void Clear();
  void TellOwnerOfDeletion(int index, uint32_t data) const;
  int Find(int after, const Item& wanted) const;
  int CopyItem(int index, FarAddress buffer) const;
  int CopySelection(FarAddress buffer, int room) const;
  void SelectRange(int first, int last, bool selected);

  std::optional<int32_t> HandleViewMessage(const Message& message);
  int MeasureHeight(int index, uint32_t data);
  int HeightOf(int index) const;
  int RowsPerColumn() const;
  int ColumnWidth() const;
  int ItemsPerPage() const;
  int TopThatEndsWith(int index) const;
  Rect RectOf(int index) const;
  int NearestItem(Point point) const;
  void OnSize();
  void KeepHeightIntegral();
  void SetTop(int index);
  void Reveal(int index);
  void OnScroll(const Message& message);
  void ShowChange();
  void PaintItem(DcHandle dc, int index, const Rect& area);

  std::optional<int32_t> HandleInput(const Message& message);
  void OnButtonDown(const Message& message);
  void OnDrag(Point point);

  void CancelDrag();
  void OnKey(int key);
  int CaretAfterKey(int key) const;
  void OnCharacter(char character);
  void GoToByKey(int index);
  void MoveCaret(int index, bool extends);
  void Toggle(int index);

  std::vector<Item> items_;
  WindowHandle combo_;
  int caret_ = 0;
  int anchor_ = 0;  ///< Where an extended selection began.
  int top_ = 0;
  int itemHeight_ = 1;
  int columnWidth_ = 0;  ///< 0 for the usual one.
  int averageWidth_ = 1;
  int extent_ = 0;  ///< How far one can scroll sideways.
  int scrollX_ = 0;
  int wantedHeight_ = 0;
  std::vector<int16_t> tabStops_;
  bool mayScrollDown_ = false;
  bool mayScrollSideways_ = false;
  bool isAdjustingSize_ = false;

  bool dragKeepsOthers_ = false;
  bool hasFocus_ = false;
};

}  // namespace zem::user

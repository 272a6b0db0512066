/*
 * Runs modal dialogs, message boxes and directory lists against an owner window, and checks their
 * answers, focus and the owner's enabled state. A modal call does not return until it is answered,
 * so input and WhenIdle checks are queued before it. Show runs the template that the constructor
 * registers and returns the id of the command that ended it.
 */
#include <filesystem>
#include <fstream>

#include "../controls/owner_test.h"
#include "platform/user/dialogs/directory_list.h"
#include "platform/user/dialogs/message_box.h"

namespace zem {
namespace {

using namespace std::string_view_literals;

class DialogTest : public OwnerTest {
 protected:
  DialogTest() {
    RegisterResourceText(R"(
      dialog 1 10 10 200 100
        ltext -1 4 4 40 8 "&Name"
        edittext 10 44 4 60 12 "old"
        radiobutton 11 4 20 40 10 "a" WS_GROUP WS_TABSTOP
        radiobutton 12 4 30 40 10 "b" WS_DISABLED
        radiobutton 13 4 40 40 10 "c"
        checkbox 14 4 50 40 10 "&Tick" WS_GROUP
        defpushbutton 20 4 70 40 14 "Yes"
        pushbutton 21 50 70 40 14 "No"
      end)");
  }

  /// Ends with the first command of a push button or of Escape.
  int Show() {
    return RunDialog(
        1, owner_,
        [this](WindowHandle dialog, uint16_t message, uint16_t id, uint32_t) -> uint32_t {
          dialog_ = dialog;
          // Only the push buttons have ids from 20 up, so commands from the field, radio buttons
          // and check box leave the dialog open.
          if (message == WM_COMMAND && (id >= 20 || id == IDCANCEL)) return EndDialog(dialog, id);
          // True for WM_INITDIALOG lets the dialog choose the first focus, which the typing tests
          // rely on.
          return message == WM_INITDIALOG;
        });
  }

  WindowHandle dialog_;
};

TEST_F(DialogTest, IsWorkedByKeyboard) {
  // The field starts with its text selected, so typing replaces "old".
  host.Type("new");
  host.Press(VK_TAB);
  // Down passes over the disabled button 12 and checks 13. The "t" then works as the mnemonic of
  // Tick without Alt, because the focus is not in a text field.
  host.Press(VK_DOWN);
  host.Type("t");
  host.WhenIdle([&] {
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_EQ(DlgItemText(dialog_, 10), "new");
    EXPECT_FALSE(IsDlgButtonChecked(dialog_, 11));
    EXPECT_TRUE(IsDlgButtonChecked(dialog_, 13));
    EXPECT_TRUE(IsDlgButtonChecked(dialog_, 14));
  });
  // A label cannot take the focus, so its mnemonic gives it to the next control, the field 10.
  host.Press('N', kAltKey);
  host.WhenIdle([&] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10); });
  host.Press(VK_RETURN);
  EXPECT_EQ(Show(), 20);
  EXPECT_EQ(GetFocus(), owner_);

  // Going back from the first stop wraps round to button 21. Return presses the focused button,
  // not the default one.
  host.Press(VK_TAB, kShiftKey);
  host.Press(VK_RETURN);
  EXPECT_EQ(Show(), 21);
  host.Press(VK_ESCAPE);
  EXPECT_EQ(Show(), IDCANCEL);
}

TEST_F(DialogTest, GivesItsOwnerBackHoweverItEnds) {
  // The exception leaves through the dialog's own loop, and the dialog must still be destroyed and
  // its owner enabled.
  host.WhenIdle([] { throw std::logic_error("from inside"); });
  EXPECT_THROW(Show(), std::logic_error);
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_TRUE(IsWindowEnabled(owner_));

  host.WhenIdle([&] {
    DestroyWindow(dialog_);
    // Gives a waiting loop something to wake for once the dialog has gone. With no EndDialog the
    // result is 0.
    PostMessage(owner_, WM_NULL, 0, 0);
  });
  EXPECT_EQ(Show(), 0);
  EXPECT_EQ(GetActiveWindow(), owner_);

  // The quit ends the dialog but must not be lost there: the GetMessage after it still has to see
  // it.
  PostQuitMessage(3);
  EXPECT_EQ(Show(), 0);
  Message message;
  EXPECT_FALSE(GetMessage(message, {}, 0, 0));
  EXPECT_EQ(RunDialog(99, owner_, {}), -1);
}

TEST_F(DialogTest, IsMadeFromABinaryTemplate) {
  // The sv suffix counts the zeros inside the literal; as a plain C string it would end at the
  // first.
  const auto bytes =
      "\0\0\0\x90"
      "\1"
      "\0\0\0\0\x28\0\x10\0"
      "\0"
      "\0"
      "Title\0"
      "\4\0\x08\0\x14\0\x08\0"
      "\7\0"
      "\0\0\1\x50"
      "\x81"
      "-12 \0"sv;
  const WindowHandle dialog =
      CreateDialogIndirect({}, FarBuffer::OfText(bytes).Address(), owner_, 0);
  EXPECT_EQ(GetWindowText(dialog), "Title");
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 7));
  // A dialog unit is a quarter of the base width and an eighth of the base height, so 5 * units.x
  // is 20 units.
  const Point units = Point::Unpack(GetDialogBaseUnits());
  EXPECT_EQ(GetWindowRect(GetFocus()).Moved(-OnScreen(dialog, {0, 0})),
            Rect::At(units.x, units.y, 5 * units.x, units.y));
  // Read as signed, -12 is 65536 - 12 = 0xFFF4. Read as unsigned, the minus sign stops it and
  // gives 0.
  EXPECT_EQ(GetDlgItemInt(dialog, 7, 0, true), 0xFFF4);
  EXPECT_EQ(GetDlgItemInt(dialog, 7, 0, false), 0);
  EXPECT_FALSE(
      CreateDialogIndirect({}, FarBuffer::OfText(bytes.substr(0, 24)).Address(), owner_, 0));
}

TEST_F(DialogTest, AMessageBoxKnowsItsAnswers) {
  struct Case {
    int type;
    Numbers keys;
    int answer;
  };
  // Yes and No alone have no cancel answer, so Escape is ignored and Return takes the default.
  // Left from the first button wraps to the last, and a third default among two buttons falls back
  // to the first.
  const Case cases[] = {
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_YESNO | MB_DEFBUTTON2, {VK_ESCAPE, VK_RETURN}, IDNO},
      {MB_YESNOCANCEL | MB_ICONHAND, {VK_ESCAPE}, IDCANCEL},
      {MB_YESNOCANCEL, {'N'}, IDNO},
      {MB_ABORTRETRYIGNORE, {VK_LEFT, VK_SPACE}, IDIGNORE},
      {MB_OKCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDOK},
  };
  for (const auto& [type, keys, answer] : cases) {
    host.WhenIdle([&] { EXPECT_FALSE(IsWindowEnabled(owner_)); });
    for (const int key : keys) host.Press(key);
    // The box has no owner, so it is MB_TASKMODAL that disables owner_ while it is open.
    EXPECT_EQ(MessageBox({}, "Text", std::nullopt, type | MB_TASKMODAL), answer) << type;
    EXPECT_EQ(GetFocus(), owner_);
  }
}

TEST_F(DialogTest, ListsADirectory) {
  std::filesystem::create_directories("top/inner");
  for (const char* name : {"top/b.lst", "top/a.zmb", "top/z.LST"}) std::ofstream{name};
  const int list = GetDlgCtrlID(Add("listbox", "", LBS_STANDARD));
  const int label = GetDlgCtrlID(Add("static", "", SS_LEFT));
  EXPECT_FALSE(DlgDirList(owner_, FarBuffer::OfText("none\\*.*").Address(), list, label, 0));

  const FarBuffer path = FarBuffer::OfText("top\\*.lst");
  ASSERT_TRUE(DlgDirList(owner_, path.Address(), list, label, kListDirectories | kListDrives));
  // The path is rewritten in place: the directory part becomes current and the pattern remains.
  EXPECT_EQ(path.Text(), "*.lst");
  EXPECT_TRUE(DlgItemText(owner_, label).ends_with("\\top"));
  std::string entries;
  // LB_SETCURSEL gives back the index until it runs past the last entry, which ends the loop. A
  // plus marks entries that DlgDirSelect calls a directory or drive.
  for (uint16_t index = 0; SendDlgItemMessage(owner_, list, LB_SETCURSEL, index, 0) == index;
       ++index) {
    entries += DlgDirSelect(owner_, path.Address(), list) ? " +" : " ";
    entries += path.Text();
  }
  EXPECT_EQ(entries, " b.lst z.LST +..\\ +inner\\ +c:");
}

}  // namespace
}  // namespace zem

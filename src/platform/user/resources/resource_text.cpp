/*
 * Parses the text form of menus, accelerators and dialogs into the templates of a ResourceSet. The
 * outer loop takes a kind and a name from each heading line and hands the scanner to the reader
 * for that kind, which goes on to the matching `end`. Words for styles, keys and controls are
 * looked up in constant tables. A mistake throws through the scanner with the file and line, and
 * the resources finished before it stay in the set.
 */
#include "platform/user/resources/resource_text.h"

#include "platform/base/constants.h"
#include "platform/user/resources/line_scanner.h"

namespace zem::user {
namespace {

struct NamedNumber {
  std::string_view name;
  uint32_t value;
};

// Pairs the spelling of each constant in constants.def with its value, so a constant added there
// can be used in resource texts at once.
constexpr NamedNumber kConstants[] = {
#define ZEM_CONSTANT(name, value) {#name, static_cast<uint32_t>(value)},
#include "platform/base/constants.def"
#undef ZEM_CONSTANT
};

constexpr NamedNumber kKeys[] = {
    {"Left", VK_LEFT},    {"Right", VK_RIGHT}, {"Up", VK_UP},          {"Down", VK_DOWN},
    {"Home", VK_HOME},    {"End", VK_END},     {"PgUp", VK_PRIOR},     {"PgDn", VK_NEXT},
    {"Ins", VK_INSERT},   {"Del", VK_DELETE},  {"Backspace", VK_BACK}, {"Tab", VK_TAB},
    {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},  {"Space", VK_SPACE},
};

struct ControlKind {
  std::string_view name;
  const char* className;
  uint32_t style;
};

// For controls that the Tab key stops at and that each begin a group of their own.
constexpr uint32_t kOwnStop = WS_TABSTOP | WS_GROUP;

// The styles here are only a start: ReadControl adds WS_CHILD and WS_VISIBLE, and the line itself
// can add more or take some away.
constexpr ControlKind kControlKinds[] = {
    {"ltext", "Static", SS_LEFT | WS_GROUP},
    {"ctext", "Static", SS_CENTER | WS_GROUP},
    {"rtext", "Static", SS_RIGHT | WS_GROUP},
    {"icon", "Static", SS_ICON},
    {"static", "Static", 0},
    {"pushbutton", "Button", BS_PUSHBUTTON | kOwnStop},
    {"defpushbutton", "Button", BS_DEFPUSHBUTTON | kOwnStop},
    {"checkbox", "Button", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"radiobutton", "Button", BS_AUTORADIOBUTTON},
    {"groupbox", "Button", BS_GROUPBOX | WS_GROUP},
    {"button", "Button", 0},
    {"edittext", "Edit", ES_AUTOHSCROLL | WS_BORDER | kOwnStop},
    {"listbox", "ListBox", LBS_STANDARD | kOwnStop},
    {"combobox", "ComboBox", WS_VSCROLL | kOwnStop},
    {"scrollbar", "ScrollBar", 0},
};

constexpr uint32_t kUsualDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

template <typename Row, size_t kCount>
const Row& RowNamed(const Row (&table)[kCount], std::string_view name, const LineScanner& line) {
  const Row* row = std::ranges::find(table, name, &Row::name);
  if (row == std::end(table)) line.Fail("unknown word " + std::string(name));
  return *row;
}

// name = number | word
ResourceName ReadName(LineScanner& line) {
  const std::string word(line.Word());
  // A number becomes the form with a hash sign, 12 giving #12, by which Windows names a resource
  // by its number. Word never returns an empty word, so front() is valid.
  return ResourceName(IsDigit(word.front()) ? '#' + word : word);
}

// styles = { [-]constant }
uint32_t ReadStyles(LineScanner& line, uint32_t style) {
  while (!line.AtLineEnd()) {
    const std::string_view word = line.Word();
    const bool removes = word.starts_with('-');
    const uint32_t bits = RowNamed(kConstants, word.substr(removes), line).value;
    // Words take effect from left to right, on top of the given style. After `ltext`, -WS_GROUP
    // removes the bit that its row in the table brought along.
    style = removes ? style & ~bits : style | bits;
  }
  return style;
}

// { item id text styles | popup text styles menu | separator } end
MenuTemplate ReadMenu(LineScanner& line) {
  MenuTemplate menu;
  while (line.NextLineOfBlock()) {
    // The reference stays valid during the recursion below, which adds items to the submenu's own
    // vector and not to this one.
    MenuTemplateItem& item = menu.emplace_back();
    if (line.Accept("separator")) {
      item.flags = MF_SEPARATOR;
      continue;
    }
    const bool isPopup = line.Accept("popup");
    if (!isPopup && !line.Accept("item")) line.Fail("item, popup or separator is missing");
    if (!isPopup) item.id = line.Number();
    item.text = line.Text();
    // The styles must be read before the submenu, since moving to the next line fails while words
    // are left on this one.
    item.flags = static_cast<uint16_t>(ReadStyles(line, isPopup ? MF_POPUP : MF_STRING));
    // The nested call uses up the `end` of the pop-up, and this loop then goes on with the item
    // after it.
    if (isPopup) item.submenu = ReadMenu(line);
  }
  return menu;
}

bool AcceptPrefix(std::string_view& word, std::string_view prefix) {
  if (!word.starts_with(prefix)) return false;
  word.remove_prefix(prefix.size());
  return true;
}

uint16_t VirtualKeyNamed(std::string_view name, const LineScanner& line) {
  // The virtual keys of digits and letters are their ASCII codes, with letters in upper case. This
  // also takes a lone F as the letter, before the function keys are tried.
  if (name.size() == 1 && (IsDigit(name[0]) || IsAsciiLetter(name[0]))) return AsciiUpper(name[0]);
  for (int key = VK_F1; key <= VK_F16; ++key) {
    if (name == 'F' + std::to_string(key - VK_F1 + 1)) return static_cast<uint16_t>(key);
  }
  // An empty name, as is left of `Ctrl+`, is in no table and fails here too.
  return static_cast<uint16_t>(RowNamed(kKeys, name, line).value);
}

// text | ^letter | [Ctrl+][Shift+][Alt+]key
Accelerator ReadKey(LineScanner& line) {
  if (line.AtText()) {
    const std::string text = line.Text();
    // The size is that of the converted text, so a character that takes several bytes in UTF-8 can
    // still pass.
    if (text.size() != 1) line.Fail("one character is expected");
    // The cast to uint8_t keeps a character above 127 from being extended with its sign into a key
    // such as 0xFFE9.
    return {.isCharacter = true, .key = static_cast<uint8_t>(text[0])};
  }
  std::string_view word = line.Word();
  if (word.size() == 2 && word[0] == '^' && IsAsciiLetter(word[1])) {
    // Gives the control character that the keyboard sends: ^C is 'C' - 'A' + 1 = 3.
    return {.isCharacter = true, .key = static_cast<uint16_t>(AsciiUpper(word[1]) - 'A' + 1)};
  }
  Accelerator accelerator;
  // Repeats until a round removes nothing, so the modifiers may come in any order. Alt+Ctrl+F4
  // loses Alt+ in the first round and Ctrl+ in the second, and the third ends the loop.
  for (size_t before = 0; before != word.size();) {
    before = word.size();
    accelerator.control |= AcceptPrefix(word, "Ctrl+");
    accelerator.shift |= AcceptPrefix(word, "Shift+");
    accelerator.alt |= AcceptPrefix(word, "Alt+");
  }
  accelerator.key = VirtualKeyNamed(word, line);
  return accelerator;
}

// { key command } end
AcceleratorTable ReadAccelerators(LineScanner& line) {
  AcceleratorTable table;
  while (line.NextLineOfBlock()) {
    table.push_back(ReadKey(line));
    table.back().command = line.Number();
  }
  return table;
}

// x y width height
TemplateBox ReadBox(LineScanner& line) {
  // Braces guarantee evaluation from left to right, which the arguments of a plain function call
  // would not.
  return {line.Number(), line.Number(), line.Number(), line.Number()};
}

// kind id box text styles
ControlTemplate ReadControl(LineScanner& line) {
  const ControlKind& kind = RowNamed(kControlKinds, line.Word(), line);
  ControlTemplate control;
  control.className = kind.className;
  control.id = line.Number();
  control.box = ReadBox(line);
  control.text = line.Text();
  control.style = ReadStyles(line, kind.style | WS_CHILD | WS_VISIBLE);
  return control;
}

// box { caption text | style styles | font points text | centered | control } end
DialogTemplate ReadDialog(LineScanner& line) {
  DialogTemplate dialog;
  dialog.style = kUsualDialogStyle;
  dialog.box = ReadBox(line);
  while (line.NextLineOfBlock()) {
    if (line.Accept("caption")) {
      dialog.caption = line.Text();
    } else if (line.Accept("style")) {
      // Starts from 0, so a style line replaces the usual style instead of adding to it.
      dialog.style = ReadStyles(line, 0);
    } else if (line.Accept("font")) {
      dialog.fontPoints = line.Number();
      dialog.fontFace = line.Text();
    } else if (line.Accept("centered")) {
      dialog.isCentered = true;
    } else {
      // Any other word must be the kind of a control, and RowNamed fails if it is not.
      dialog.controls.push_back(ReadControl(line));
    }
  }
  // Set after the loop, because a style line below the font line would otherwise clear it.
  if (!dialog.fontFace.empty()) dialog.style |= DS_SETFONT;
  return dialog;
}

}  // namespace

void ReadResourceText(std::string_view fileName, std::string_view utf8, ResourceSet& set) {
  LineScanner line(fileName, utf8);
  while (line.NextLine()) {
    const std::string_view kind = line.Word();
    const ResourceName name = ReadName(line);
    if (kind == "menu") {
      // The right side of an assignment is evaluated first, so a menu with a mistake leaves no
      // empty entry behind and does not touch an earlier one of that name.
      set.menus[name] = ReadMenu(line);
    } else if (kind == "accelerators") {
      set.accelerators[name] = ReadAccelerators(line);
    } else if (kind == "dialog") {
      set.dialogs[name] = ReadDialog(line);
    } else {
      line.Fail("unknown word " + std::string(kind));
    }
  }
}

}  // namespace zem::user

/*
 * Checks the two ways to describe a menu: resource text, which is parsed and registered before it
 * is loaded by name, and a binary template read straight from far memory. Mistakes in the text
 * must raise an error with file and line, and a template that is cut short must give no menu.
 */
#include "../controls/owner_test.h"
#include "platform/user/menus/menu.h"

namespace zem {
namespace {

using namespace std::string_view_literals;

TEST(ResourceText, NamesTheLineOfAMistake) {
  const std::pair<const char*, const char*> cases[] = {
      {"menu 1\n item 1 \"a\"", "test.res:2: end is missing"},
      {"// none\n\nmenu 1\n item x \"a\"\nend", "test.res:4: x is no number"},
      {"menu 1\n item 1 \"a\nend", "test.res:2: the closing quote is missing"},
      {"accelerators 1\n Ctrl+ 1\nend", "test.res:2: unknown word "},
      {"dialog 1 0 0 9 9\n ltext 1 0 0 9 9 \"\" WS_NONE\nend", "test.res:2: unknown word WS_NONE"},
      {"dialog 1 0 0 9 9 9\nend", "test.res:1: unexpected 9"},
  };
  for (const auto& [text, complaint] : cases) {
    try {
      RegisterResourceText(text);
      // Reached only if the faulty text was accepted, since registering it should have thrown.
      ADD_FAILURE() << text;
    } catch (const ResourceTextError& error) {
      EXPECT_STREQ(error.what(), complaint);
    }
  }
}

TEST(ResourceText, BecomesAnsi) {
  // Slashes inside quotes are text and start a remark only outside them. The umlaut becomes the
  // single byte 0xD6, and the name is found whatever its case.
  RegisterResourceText("menu Main\n item 7 \"Ö\\t\\\"//\" // remark\nend");
  EXPECT_EQ(MenuItemText(LoadMenu({}, "mAIN"), 7, MF_BYCOMMAND), "\xD6\t\"//");
}

TEST(MenuTemplate, IsReadOnlyIfItIsWhole) {
  // The view literal keeps the zeros inside the data, where a plain C string would end at the
  // first.
  const auto bytes =
      "\0\0\0\0"
      "\x90\0File\0"
      "\x08\0\x05\0Open\0"
      "\x80\0\0\0"sv;
  const MenuHandle file = GetSubMenu(LoadMenuIndirect(FarBuffer::OfText(bytes).Address()), 0);
  EXPECT_EQ(GetMenuState(file, 5, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
  // The first 15 bytes stop just before the text Open, in the middle of an item.
  EXPECT_FALSE(LoadMenuIndirect(FarBuffer::OfText(bytes.substr(0, 15)).Address()));
}

}  // namespace
}  // namespace zem

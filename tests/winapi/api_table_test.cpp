/*
 * Calls system functions by name through the table, with the raw 32-bit arguments that a program
 * would pass, and checks their results and what they did to far memory. The tests cover the
 * exported addresses, pointers that run out of their block, arrays at odd addresses, and callbacks
 * that the functions call with their parameters as 16-bit words. The desktop fixture provides the
 * windows and the screen.
 */
#include "winapi/api_table.h"

#include "platform/base/far_buffer.h"
#include "platform/base/far_procedure.h"
#include "platform/gdi/gdi.h"
#include "support/desktop_fixture.h"
#include "winapi/api_exports.h"

namespace zem::test {
namespace {

// The name must be in the table, because the search result is used directly. A wrong number of
// arguments is reported, but the call is still made.
int32_t Call(std::string_view name, std::initializer_list<uint32_t> arguments) {
  const ApiFunction& function = *std::ranges::find(ApiFunctionTable(), name, &ApiFunction::name);
  EXPECT_EQ(arguments.size(), function.widths.size()) << name;
  return CallApiFunction(function, arguments);
}

using SystemFunctions = DesktopTest;

TEST_F(SystemFunctions, AreExportedByNameAndByAnOrdinalOfTheirOwn) {
  constexpr const char* kModules[] = {"KERNEL", "USER", "GDI", "SOUND", "KEYBOARD"};
  ExportApiFunctions();
  for (const ApiFunction& function : ApiFunctionTable()) {
    // A row without a module belongs to no library, so there is nothing to look up.
    if (!function.module) continue;
    // The module's enumerator is the index into `kModules`, so the names must stay in the order of
    // the enumeration.
    const ModuleHandle module = GetModuleHandle(kModules[static_cast<int>(*function.module)]);
    const FarAddress address = GetProcAddress(module, function.name);
    EXPECT_NE(address, 0u) << function.name;
    // Two functions of a module that shared an ordinal would fail here, as it can lead to only one
    // address.
    EXPECT_EQ(GetProcAddress(module, function.ordinal), address) << function.name;
  }
  EXPECT_EQ(GetProcAddress(GetModuleHandle("GDI"), "GetTickCount"), 0u);
}

TEST_F(SystemFunctions, TouchNothingThroughAnAddressThatLeavesItsBlock) {
  const FarBuffer block(16);
  std::ranges::fill(block.Bytes(), 'x');
  // One past the last byte, so `end - 7` leaves exactly seven bytes to use.
  const FarAddress end = block.Address() + block.Size();
  const FarBuffer name = FarBuffer::OfText("made.txt");
  const uint32_t file = Call("_lcreat", {name.Address(), 0});

  // A rectangle takes eight bytes and seven are left, so not even the first fields may be written.
  Call("SetRect", {end - 7, 1, 2, 3, 4});
  // The block is all 'x' without a zero, so there is no text to measure.
  EXPECT_EQ(Call("lstrlen", {block.Address()}), 0);
  // "made.txt" takes nine bytes with its zero, one more than the eight that are left.
  EXPECT_EQ(Call("lstrcpy", {end - 8, name.Address()}), 0);
  EXPECT_EQ(Call("AnsiUpperBuff", {end - 4, 5}), 0);
  EXPECT_EQ(Call("_lopen", {end - 1, 0}), -1);
  // Five bytes from `end - 4` are one too many and give 0xFFFF; the next call shows that four,
  // which end with the block, are written.
  EXPECT_EQ(Call("_lwrite", {file, end - 4, 5}), 0xFFFF);
  EXPECT_EQ(Call("_lwrite", {file, end - 4, 4}), 4);
  const FarBuffer badMenu =
      FarBuffer::Of(FarWindowClass{.menuName = end - 4, .name = name.Address()});
  EXPECT_EQ(Call("RegisterClass", {badMenu.Address()}), 0);
  const DcHandle dc = CreateCompatibleDC({});
  EXPECT_EQ(Call("Escape", {dc.value, QUERYESCSUPPORT, 4, end - 2, 0}), -1);
  EXPECT_EQ(Call("Escape", {dc.value, QUERYESCSUPPORT, 2, end - 2, 0}), 0);
  EXPECT_EQ(AsText(block.Bytes()), std::string(16, 'x'));
  // Reading behind the block gives zero.
  EXPECT_EQ(ReadFar<uint32_t>(end), 0u);
}

TEST_F(SystemFunctions, WorkOnArraysAtOddAddresses) {
  const FarBuffer block(16);
  const FarAddress points = block.Address() + 1;
  WriteFar<Rect>(points, {1, 2, 3, 4});
  const DcHandle dc = CreateCompatibleDC({});
  SetViewportOrg(dc, 10, 20);
  EXPECT_EQ(Call("LPtoDP", {dc.value, points, 1}), 1);
  // The count of 1 covers only the rectangle's first two numbers as a point: 1 + 10 and 2 + 20
  // give 11 and 22, while 3 and 4 stay.
  EXPECT_EQ(ReadFar<Rect>(points), Rect(11, 22, 3, 4));
}

TEST_F(SystemFunctions, PlayAMetafileRecordByRecordThroughACallback) {
  const DcHandle recorder = CreateMetaFile("");
  SelectObject(recorder, CreateSolidBrush(Rgb(255, 0, 0)));
  Rectangle(recorder, 0, 0, 9, 9);
  const MetafileHandle metafile = CloseMetaFile(recorder);
  const MemoryDc dc(CreateBitmap(10, 10, 1, 8));

  // The callback's first four parameters are those of PlayMetaFileRecord.
  ExportApiFunctions();
  const FarAddress play = GetProcAddress(GetModuleHandle("GDI"), "PlayMetaFileRecord");
  // The exported function serves as the callback itself, so each record that is enumerated gets
  // played into `dc`, and the red rectangle appears there.
  EXPECT_EQ(Call("EnumMetaFile", {DcHandle(dc).value, metafile.value, play, 0}), 1);
  EXPECT_EQ(GetPixel(dc, 4, 4), Rgb(255, 0, 0));
}

TEST_F(SystemFunctions, ShowTheirRecordsToCallbacks) {
  std::vector<std::string> seen;
  // Far addresses arrive with the high word first, so `words[0]` is the high half and `words[1]`
  // the low half. Returning 0 ends the enumeration, so only one font is seen and EnumFonts gives
  // 0.
  const FarAddress onFont = RegisterFarProcedure(
      {7, [&](FarArguments words) {
         seen.emplace_back(ReadFar<LogFont>(MakeLong(words[1], words[0])).FaceName());
         EXPECT_GT(ReadFar<TextMetrics>(MakeLong(words[3], words[2])).ascent + 0, 0);
         EXPECT_EQ(MakeLong(words[6], words[5]), 0x12345678u);
         return 0;
       }});
  const FarAddress onProperty =
      RegisterFarProcedure({4, [&](FarArguments words) {
                              seen.emplace_back(*CheckedText(MakeLong(words[2], words[1])));
                              // Returns the property's value, and EnumProps passes on the
                              // callback's last result, hence the 7 below.
                              return words[3];
                            }});
  const WindowHandle window = MakeWindow();
  SetProp(window, "Age", 7);
  const FarBuffer face = FarBuffer::OfText("Courier");

  EXPECT_EQ(Call("EnumFonts", {CreateDC("DISPLAY").value, face.Address(), onFont, 0x12345678}), 0);
  EXPECT_EQ(Call("EnumProps", {window.value, onProperty}), 7);
  EXPECT_EQ(seen, (std::vector<std::string>{"Courier", "Age"}));
}

}  // namespace
}  // namespace zem::test

// Every function of the table that takes an address is called with that buffer one byte short of
// what its rule asks for, at the end of its block, and with an address in no block. It must give
// its failure value and leave every byte in and after the block as it was; a function that fills at
// most a given size may fill what its block holds, but reports no more than that.

#include <map>

#include "platform/base/far_buffer.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/task.h"
#include "support/cut_buffer.h"
#include "support/desktop_fixture.h"
#include "winapi/api_table.h"

namespace zem::test {
namespace {

using winapi::BufferRule;

using Arguments = std::vector<uint32_t>;

class BufferRules : public DesktopTest {
 protected:
  BufferRules() {
    const DcHandle dc = CreateCompatibleDC({});
    bitmap_ = CreateBitmap(16, 16, 1, 1);
    SelectObject(dc, CreateBitmap(32, 32, 1, 8));
    const PaletteEntry entries[8] = {};
    palette_ = CreatePalette(entries);
    window_ = MakeWindow();
    dc_ = dc;
    WriteFar<int16_t>(polygonCounts_.Address(), 3);
  }

  /// Arguments under which the function would use the buffer, where the rest being 2 would not do.
  Arguments SensibleArguments(const ApiFunction& function) const {
    const FarAddress good = good_.Address();
    const FarAddress text = text_.Address();
    const uint32_t dc = dc_.value;
    const std::map<std::string_view, Arguments> calls = {
        {"AnimatePalette", {palette_.value, 0, 4, good}},
        {"SetPaletteEntries", {palette_.value, 0, 4, good}},
        {"GetPaletteEntries", {palette_.value, 0, 4, good}},
        {"GetSystemPaletteEntries", {dc, 0, 4, good}},
        {"SetBitmapBits", {bitmap_.value, 32, good}},
        {"GetBitmapBits", {bitmap_.value, 32, good}},
        {"CreateBitmap", {16, 16, 1, 1, good}},
        {"ExtTextOut", {dc, 0, 0, 0, 0, text, 3, good}},
        {"TabbedTextOut", {dc, 0, 0, text, 3, 2, good, 0}},
        {"GetTabbedTextExtent", {dc, text, 3, 2, good}},
        {"GetCharWidth", {dc, 'a', 'd', good}},
        {"PolyPolygon", {dc, good, polygonCounts_.Address(), 1}},
        {"CreatePolyPolygonRgn", {good, polygonCounts_.Address(), 1, ALTERNATE}},
        {"Polygon", {dc, good, 3}},
        {"SetSysColors", {2, good, good}},
        {"GetObject", {bitmap_.value, 14, good}},
        {"GetTextFace", {dc, 32, good}},
        {"GetWindowText", {window_.value, good, 256}},
        {"GetClassName", {window_.value, good, 256}},
        {"GetWindowsDirectory", {good, 256}},
        {"GetSystemDirectory", {good, 256}},
        {"GetModuleFileName", {kApplicationInstance.value, good, 256}},
        {"GetTempFileName", {0, text, 0, good}},
        {"AnsiNext", {text}},
        {"AnsiPrev", {text, text + 1}},
        {"lstrcpy", {good, text}},
        {"GetClientRect", {window_.value, good}},
        {"GetTextMetrics", {dc, good}},
        {"GetUpdateRect", {window_.value, good, 0}},
        {"DrawText", {dc, text, -1u, good, 0}},
    };
    if (const auto found = calls.find(function.name); found != calls.end()) return found->second;
    Arguments arguments;
    for (const char width : function.widths) arguments.push_back(width == 'W' ? 2 : good);
    return arguments;
  }

  const FarBuffer good_{4096};
  const FarBuffer text_ = FarBuffer::OfText("abc");

 private:
  BitmapHandle bitmap_;
  PaletteHandle palette_;
  WindowHandle window_;
  DcHandle dc_;
  const FarBuffer polygonCounts_{2};
};

uint32_t BytesOf(const BufferRule& rule, const Arguments& arguments) {
  ValueSlot slots[kMostApiArguments];
  for (size_t i = 0; i < arguments.size(); ++i) slots[i].SetAddress(arguments[i]);
  return winapi::BytesOf(rule.extent, slots);
}

TEST_F(BufferRules, EachFunctionRefusesABufferThatItsBlockCutsShort) {
  ASSERT_EQ(BytesLeftInBlock(kNowhere), 0u);
  int buffersCut = 0;
  for (const ApiFunction& function : ApiFunctionTable()) {
    if (function.handler == nullptr) continue;
    for (const BufferRule& rule : function.buffers) {
      Arguments arguments = SensibleArguments(function);
      const std::string name =
          std::string(function.name) + " argument " + std::to_string(rule.position + 1);
      arguments[rule.position] = kNowhere;
      EXPECT_EQ(CallApiFunction(function, arguments), function.failure) << name << " in no block";
      if (rule.IsMeasured()) continue;

      arguments = SensibleArguments(function);
      const uint32_t bytes = BytesOf(rule, arguments);
      if (bytes == 0) continue;
      const bool isText = bytes == kToTheZero;
      // A text without its zero, or the buffer with all its bytes but the last, or only a few.
      for (const uint32_t room : {isText ? 8 : bytes - 1, std::min(bytes - 1, 4u)}) {
        const CutBuffer buffer(room);
        arguments[rule.position] = buffer.Address();
        const int32_t result = CallApiFunction(function, arguments);
        ++buffersCut;
        ExpectCutBufferKept(buffer, rule.access, result, function.failure, name);
        if (isText) break;
      }
    }
  }
  EXPECT_GT(buffersCut, 100) << "the walk has lost the rules of the table";
}

// The parameters of LoadModule may also be -1, for a library, which no row's rule can say.
TEST_F(BufferRules, LoadModuleStartsNothingWithParametersOrATailInNoBlock) {
  const ApiFunction& loadModule =
      *std::ranges::find(ApiFunctionTable(), "LoadModule", &ApiFunction::name);
  const FarBuffer name = FarBuffer::OfText("true");
  const FarBuffer parameters = FarBuffer::Of(LoadParameters{.commandTail = kNowhere});
  constexpr int32_t kFirstInstance = 32;
  EXPECT_LT(CallApiFunction(loadModule, {{name.Address(), kNowhere}}), kFirstInstance);
  EXPECT_LT(CallApiFunction(loadModule, {{name.Address(), parameters.Address()}}), kFirstInstance);
  EXPECT_GE(CallApiFunction(loadModule, {{name.Address(), 0}}), kFirstInstance);
}

}  // namespace
}  // namespace zem::test

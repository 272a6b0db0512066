// Every system function is called with nonsense. What it answers does not matter: it must come
// back, and the sanitizers must have nothing to say. --gtest_random_seed=N tries other nonsense.

#include <filesystem>
#include <random>

#include "platform/base/application_exit.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/test_switches.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/global_heap.h"
#include "platform/kernel/local_heap.h"
#include "platform/user/clipboard.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/icons.h"
#include "platform/user/mdi.h"
#include "platform/user/menus/menu.h"
#include "platform/user/painting.h"
#include "support/desktop_fixture.h"
#include "winapi/api_exports.h"
#include "winapi/api_table.h"

namespace zem::test {
namespace {

using Arguments = std::vector<uint32_t>;

constexpr uint32_t kEdges[] = {0,      0,      0,      1,       2,          0xFFFFFFFF,
                               0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000};
constexpr const char* kTexts[] = {"",        "a",       "Recorder", "edit",   "#32770",     "*",
                                  "DISPLAY", "Courier", "USER",     "%s%ld%", "%9999d&\t\n"};

class HostileArguments : public DesktopTest {
 protected:
  HostileArguments() {
    ConfineFilesTo(std::filesystem::current_path().string());
    ExportApiFunctions();
  }

  ~HostileArguments() override { ConfineFilesTo(""); }

  /// One of everything that has a handle, and as many that are gone.
  void MakeThings() {
    for (const uint16_t handle : handles_) {
      DestroyWindow(WindowHandle(handle));
      DestroyMenu(MenuHandle(handle));
      DeleteDC(DcHandle(handle));
      DeleteObject(GdiHandle(handle));
      GlobalFree(MemoryHandle(handle));
    }
    handles_.resize(std::min<size_t>(handles_.size(), 3));
    MakeWindows();
    MakeDrawingTools();
    Keep(GlobalAlloc(GMEM_MOVEABLE, 100), kApplicationInstance, GetModuleHandle("GDI"));
    Keep(LoadIcon({}, IDI_HAND), BeginDeferWindowPos(1));
    handles_.push_back(LocalAlloc(LMEM_MOVEABLE, 10));
    received.clear();
  }

  /// Arguments that got a result are varied further, since they reach deeper than new ones.
  void Torment(const ApiFunction& function, int calls, const Arguments& sensible = {}) {
    Arguments promising = sensible;
    for (int call = 0; call < calls; ++call) {
      Arguments arguments = promising;
      arguments.resize(function.widths.size());
      for (size_t i = 0; i < arguments.size(); ++i) {
        if (promising.empty() || Below(2 * arguments.size()) < 3) {
          arguments[i] = function.widths[i] == 'W' ? AnyWord() : AnyLong();
        }
      }
      const int32_t result = Call(function, arguments);
      if (result > 0) promising = arguments;
      if (result >= kStockHandleLimit && result <= UINT16_MAX && Below(3) == 0) {
        handles_.push_back(LowWord(result));
      }
      if (Below(sensible.empty() ? 20 : 3) == 0) promising = sensible;
    }
  }

  /// Calls that chance would hardly come upon.
  std::vector<std::pair<std::string_view, Arguments>> SensibleCalls() const {
    const auto [window, list, dc, bitmap, metafile, brush, region, palette] = named_;
    const FarAddress text = blocks_[0].Address();
    const FarAddress info = blocks_[1].Address();
    const FarAddress small = blocks_[2].Address();
    const FarAddress any = blocks_[3].Address();
    return {
        {"BitBlt", {dc, 0, 0, 9, 9, dc, 1, 1, SRCCOPY}},
        {"StretchBlt", {dc, 0, 0, 9, 9, dc, 1, 1, 5, 5, SRCINVERT}},
        {"CreateBitmap", {9, 9, 1, 8, any}},
        {"CreateIcon", {0, 8, 8, 1, 4, any, any}},
        {"CreateCursor", {0, 1, 1, 16, 16, any, any}},
        {"CreateDIBitmap", {dc, info, CBM_INIT, small, info, DIB_RGB_COLORS}},
        {"GetDIBits", {dc, bitmap, 0, 2, any, info, DIB_RGB_COLORS}},
        {"SetDIBits", {dc, bitmap, 0, 2, small, info, DIB_RGB_COLORS}},
        {"SetDIBitsToDevice", {dc, 0, 0, 9, 9, 0, 0, 0, 2, small, info, DIB_RGB_COLORS}},
        {"StretchDIBits", {dc, 0, 0, 9, 9, 0, 0, 4, 4, small, info, DIB_RGB_COLORS, SRCCOPY}},
        {"CombineRgn", {region, region, region, RGN_OR}},
        {"FillRgn", {dc, region, brush}},
        {"FrameRgn", {dc, region, brush, 1, 1}},
        {"PolyPolygon", {dc, any, small, 2}},
        {"ExtFloodFill", {dc, 1, 1, 0xFFFFFF, FLOODFILLBORDER}},
        {"ExtTextOut", {dc, 0, 0, ETO_CLIPPED, any, text, 5, any}},
        {"TabbedTextOut", {dc, 0, 0, text, 9, 3, any, 0}},
        {"DrawText", {dc, text, 20, small, DT_WORDBREAK}},
        {"GrayString", {dc, brush, 0, text, 5, 0, 0, 9, 9}},
        {"GetCharWidth", {dc, 'a', 'z', any}},
        {"SetPaletteEntries", {palette, 0, 2, any}},
        {"PlayMetaFile", {dc, metafile}},
        {"ScrollDC", {dc, 1, 1, small, 0, region, any}},
        {"ScrollWindow", {window, 1, 1, 0, 0}},
        {"SetScrollRange", {window, SB_VERT, 0, 9, 1}},
        {"SetWindowPos", {list, 0, 1, 1, 50, 50, 0}},
        {"SetParent", {list, window}},
        {"SetWindowWord", {window, 0, 1}},
        {"SetWindowLong", {list, static_cast<uint32_t>(GWL_STYLE), WS_CHILD | WS_VISIBLE}},
        {"SetClassWord", {window, static_cast<uint32_t>(GCW_HBRBACKGROUND), brush}},
        {"CreateWindow", {text, text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window, 1, 0, small}},
        {"CreateDialogIndirect", {0, small, window, 0}},
        {"DlgDirList", {window, text, 3, 1, 0x10}},
        {"SendDlgItemMessage", {window, 2, EM_REPLACESEL, 0, text}},
        {"SendMessage", {list, LB_ADDSTRING, 0, text}},
    };
  }

  size_t Below(size_t limit) { return random_() % limit; }

 private:
  /// Returns the last one.
  template <typename... Handles>
  uint16_t Keep(Handles... handles) {
    (handles_.push_back(handles.value), ...);
    return handles_.back();
  }

  void MakeWindows() {
    const WindowHandle window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL, {10, 10, 200, 150});
    const MenuHandle bar = CreateMenu();
    const MenuHandle popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "&One");
    AppendMenu(bar, MF_POPUP, popup.value, "&Menu");
    SetMenu(window, bar);
    Keep(window, bar, popup, GetDC(window), GetDesktopWindow());
    const FarBuffer client = FarBuffer::Of(ClientCreateStruct{popup, 100});
    uint16_t id = 0;
    for (const char* kind : {"button", "edit", "listbox", "combobox", "scrollbar", "mdiclient"}) {
      Keep(CreateWindow(kind, "Text", WS_CHILD | WS_VISIBLE | Below(4), 0, 0, 80, 60, window,
                        MenuHandle(++id), {}, client.Address()));
    }
    named_.window = window.value;
    named_.list = GetDlgItem(window, 3).value;
    OpenClipboard(window);
  }

  void MakeDrawingTools() {
    const DcHandle memory = CreateCompatibleDC({});
    const BitmapHandle bitmap = CreateBitmap(20, 20, 1, 8);
    SelectObject(memory, bitmap);
    const DcHandle recorder = CreateMetaFile("");
    Ellipse(recorder, 0, 0, 9, 9);
    const PaletteEntry entries[3];
    named_.dc = Keep(memory);
    named_.bitmap = Keep(bitmap);
    named_.metafile = Keep(CloseMetaFile(recorder));
    named_.brush = Keep(CreateHatchBrush(HS_CROSS, 0));
    named_.region = Keep(CreateEllipticRgn(0, 0, 30, 30));
    named_.palette = Keep(CreatePalette(entries));
    Keep(CreateMetaFile(""), CreateBitmap(9, 9, 1, 1), CreatePen(PS_SOLID, 3, 0));
    Keep(CreateFontIndirect({}));
  }

  uint32_t AnyWord() {
    switch (Below(8)) {
      case 0:
      case 1:
        return kEdges[Below(std::size(kEdges))];
      case 2:
        return Below(40);
      case 3:
        return Below(2) == 0 ? WM_USER + Below(40) : Below(WM_USER);
      case 4:
        return Below(2) == 0 ? -Below(40) : random_();
      default:
        return handles_[Below(handles_.size())];
    }
  }

  int32_t AnySide() { return Below(4) == 0 ? AnyWord() : Below(9); }

  uint32_t AnyLong() {
    const FarBuffer& block = blocks_[Below(std::size(blocks_))];
    switch (Below(8)) {
      case 0:
        return kEdges[Below(std::size(kEdges))];
      case 1:
        return MakeLong(AnyWord(), Below(2) == 0 ? 0 : AnyWord() | 0x8000);
      case 2:
        return block.Address() + block.Size() - Below(10);
      case 3:
        return block.Address() + Below(4);
      case 4:
        return AnyProcedure();
      default:
        return block.Address();
    }
  }

  FarAddress AnyProcedure() {
    constexpr const char* kNames[] = {"DefWindowProc", "SendMessage", "DestroyWindow",
                                      "IsWindow",      "DefDlgProc",  "CallWindowProc"};
    return GetProcAddress(GetModuleHandle("USER"), kNames[Below(std::size(kNames))]);
  }

  /// A text, a picture's header, small numbers, and anything.
  void FillBlocks() {
    for (const FarBuffer& block : blocks_) {
      for (uint32_t at = 0; at < block.Size(); at += sizeof(uint16_t)) {
        WriteFar<uint16_t>(block.Address() + at, &block == &blocks_[2] ? Below(20) : AnyWord());
      }
    }
    CheckedWriteText(blocks_[0].Address(), blocks_[0].Size(), kTexts[Below(std::size(kTexts))]);
    CheckedWrite(blocks_[1].Address(),
                 BitmapInfoHeader{.width = AnySide(),
                                  .height = AnySide(),
                                  .bitCount = static_cast<uint16_t>(1 << Below(4)),
                                  .compression = static_cast<uint32_t>(Below(3))});
  }

  int32_t Call(const ApiFunction& function, const Arguments& arguments) {
    FillBlocks();
    try {
      host.SetTimeLimit(host.Milliseconds() + 1000);
      return CallApiFunction(function, arguments);
    } catch (const WaitsForever&) {
      return 0;
    } catch (const ApplicationExit&) {
      return 0;
    }
  }

  std::mt19937 random_{static_cast<uint32_t>(GTEST_FLAG_GET(random_seed))};
  std::vector<uint16_t> handles_;
  struct {
    uint32_t window, list, dc, bitmap, metafile, brush, region, palette;
  } named_{};
  FarBuffer blocks_[4] = {FarBuffer(32), FarBuffer(1100), FarBuffer(160), FarBuffer(160)};
};

const ApiFunction& Named(std::string_view name) {
  return *std::ranges::find(ApiFunctionTable(), name, &ApiFunction::name);
}

bool CanBeTormented(const ApiFunction& function) {
  return function.handler != nullptr && function.name != "OutputDebugString";
}

TEST_F(HostileArguments, HarmNoFunction) {
  for (const ApiFunction& function : ApiFunctionTable()) {
    if (!CanBeTormented(function)) continue;
    MakeThings();
    Torment(function, 1 + 20 * static_cast<int>(function.widths.size()));
  }
}

TEST_F(HostileArguments, HarmNoFunctionAmongSensibleOnes) {
  for (size_t i = 0; i < SensibleCalls().size(); ++i) {
    MakeThings();
    const auto [name, arguments] = SensibleCalls()[i];
    Torment(Named(name), 200, arguments);
    ServeFrame();
  }
}

TEST_F(HostileArguments, HarmNoWindowProcedure) {
  for (int round = 0; round < 10; ++round) {
    MakeThings();
    for (const ApiFunction& function : ApiFunctionTable()) {
      if (function.widths.ends_with("WWWL") && function.module == SystemModule::User) {
        Torment(function, function.name == "SendMessage" ? 1000 : 50);
      }
    }
    ServeFrame();
  }
}

TEST_F(HostileArguments, LeaveNoStateThatHarmsAnother) {
  for (int round = 0; round < 8; ++round) {
    MakeThings();
    for (int i = 0; i < 150; ++i) {
      const auto [name, arguments] = SensibleCalls()[Below(SensibleCalls().size())];
      Torment(Named(name), 2, arguments);
      const ApiFunction& function = ApiFunctionTable()[Below(ApiFunctionTable().size())];
      if (CanBeTormented(function)) Torment(function, 10);
    }
    ServeFrame();
  }
}

}  // namespace
}  // namespace zem::test

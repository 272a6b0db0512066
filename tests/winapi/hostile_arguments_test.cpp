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
  void Torment(const ApiFunction& function, int calls) {
    Arguments promising;
    for (int call = 0; call < calls; ++call) {
      Arguments arguments = promising;
      arguments.resize(function.widths.size());
      for (size_t i = 0; i < arguments.size(); ++i) {
        if (promising.empty() || Below(arguments.size()) < 2) {
          arguments[i] = function.widths[i] == 'W' ? AnyWord() : AnyLong();
        }
      }
      const int32_t result = Call(function, arguments);
      if (result > 0) promising = arguments;
      if (result >= kStockHandleLimit && result <= UINT16_MAX && Below(3) == 0) {
        handles_.push_back(LowWord(result));
      }
      if (Below(20) == 0) promising.clear();
    }
  }

  size_t Below(size_t limit) { return random_() % limit; }

 private:
  template <typename... Handles>
  void Keep(Handles... handles) {
    (handles_.push_back(handles.value), ...);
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
    OpenClipboard(window);
  }

  void MakeDrawingTools() {
    const DcHandle memory = CreateCompatibleDC({});
    const BitmapHandle bitmap = CreateBitmap(20, 20, 1, 8);
    SelectObject(memory, bitmap);
    const DcHandle recorder = CreateMetaFile("");
    Ellipse(recorder, 0, 0, 9, 9);
    const PaletteEntry entries[3];
    Keep(memory, bitmap, CloseMetaFile(recorder), CreateMetaFile(""), CreateBitmap(9, 9, 1, 1));
    Keep(CreatePen(PS_SOLID, 3, 0), CreateHatchBrush(HS_CROSS, 0), CreateFontIndirect({}));
    Keep(CreateEllipticRgn(0, 0, 30, 30), CreatePalette(entries));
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
                 BitmapInfoHeader{.width = static_cast<int16_t>(AnyWord()),
                                  .height = static_cast<int16_t>(AnyWord()),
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
      EXPECT_EQ(function.name, "FatalExit");
      return 0;
    }
  }

  std::mt19937 random_{static_cast<uint32_t>(GTEST_FLAG_GET(random_seed))};
  std::vector<uint16_t> handles_;
  FarBuffer blocks_[4] = {FarBuffer(32), FarBuffer(256), FarBuffer(160), FarBuffer(160)};
};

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
  for (int round = 0; round < 20; ++round) {
    MakeThings();
    for (int i = 0; i < 150; ++i) {
      const ApiFunction& function = ApiFunctionTable()[Below(ApiFunctionTable().size())];
      if (CanBeTormented(function)) Torment(function, 10);
    }
    ServeFrame();
  }
}

}  // namespace
}  // namespace zem::test

/*
 * Loads the input as a library, calls its procedures by ordinal and uses its resources, then frees
 * it. The steps go through Attempt one by one, so that one being cut off does not keep the next
 * from being tried.
 */
#include "fuzz/doors/budget.h"
#include "fuzz/doors/doors.h"
#include "fuzz/doors/sandbox.h"
#include "platform/base/application_exit.h"
#include "platform/base/far_buffer.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/user/cursor.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/icons.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources/resources.h"
#include "platform/user/window.h"

namespace zem::fuzz {
namespace {

// Running out of steps and the application's exit are expected ends. Other exceptions pass through
// to the caller.
void Attempt(const std::function<void()>& action) {
  try {
    action();
  } catch (const OutOfSteps&) {
  } catch (const ApplicationExit&) {
  }
}

void UseResources(ModuleHandle library) {
  constexpr int kFirstResource = 1;
  constexpr int kStringInSample = 17;
  constexpr int kRawData = 10;
  const FarBuffer text(20);
  LoadString(library, kStringInSample, text.Address(), text.Size());
  FreeResource(LoadResource(library, FindResource(library, "GREETING", kRawData)));
  DeleteObject(LoadBitmap(library, kFirstResource));
  LoadIcon(library, kFirstResource);
  SetCursor(LoadCursor(library, kFirstResource));
  LoadAccelerators(library, kFirstResource);
  const MenuHandle menu = LoadMenu(library, kFirstResource);
  const WindowHandle dialog = CreateDialog(library, kFirstResource, {}, 0);
  SetMenu(dialog, menu);
  DestroyWindow(dialog);
  DestroyMenu(menu);
  // Comes last because a modal dialog holds on until it is closed or the gestures run out, and the
  // latter leaves this function by an exception.
  DialogBox(library, kFirstResource, {}, 0);
}

}  // namespace

void EnterLibrary(std::string_view file) {
  constexpr int kOrdinals = 10;
  constexpr uint16_t kArguments[] = {1, 0, 100};
  // The file's size serves as the seed, so the same file always meets the same 30 bytes of
  // gestures.
  Sandbox sandbox(AimlessGestures(file.size()).substr(0, 30));
  sandbox.StartInterpreter();
  sandbox.PutFile("INPUT.DLL", file);
  ModuleHandle library;
  Attempt([&] { library = LoadLibrary("INPUT"); });
  // Values below the first module handle are error codes, which leave no library to work with.
  if (library.value < kFirstModuleHandle) return;
  GetProcAddress(library, "Count");
  for (int ordinal = 1; ordinal <= kOrdinals; ++ordinal) {
    Attempt([&] { CallFarProcedure(GetProcAddress(library, ordinal), kArguments); });
  }
  Attempt([&] { UseResources(library); });
  // Freed only now, as the calls above need the library loaded.
  Attempt([&] { FreeLibrary(library); });
}

}  // namespace zem::fuzz

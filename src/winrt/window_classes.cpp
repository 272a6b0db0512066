/*
 * Registers the window classes that program windows are created from, tying a name built from the
 * instance handle to the window procedure of each kind.
 */
#include "winrt/window_classes.h"

#include <cstdio>

#include "platform/base/constants.h"
#include "platform/kernel/modules.h"
#include "platform/user/icons.h"
#include "platform/user/window_class.h"
#include "winrt/window_procedure.h"

namespace zem {
namespace {

bool RegisterKind(WindowClassKind kind, uint16_t moreStyles = 0, BrushHandle background = {}) {
  WindowClass windowClass;
  windowClass.name = WindowClassName(kind);
  // With CS_OWNDC a window keeps one DC for life, so selected pens and palettes persist.
  // CS_DBLCLKS is needed for double-click messages to arrive at all.
  windowClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | moreStyles;
  windowClass.procedure = winrt::ProcedureOfClass(kind);
  windowClass.classExtraBytes = windowClass.windowExtraBytes = kExtraBytes;
  windowClass.instance = kApplicationInstance;
  windowClass.icon = LoadIcon(kApplicationInstance, 1);
  windowClass.background = background;
  FarWindowClass existing;
  // A class that exists already counts as registered, so starting twice succeeds.
  return RegisterClass(windowClass) ||
         GetClassInfo(kApplicationInstance, windowClass.name, existing);
}

}  // namespace

std::string WindowClassName(WindowClassKind kind) {
  // Must stay in the order of WindowClassKind, which is the index. Instance 0x01a6 and Plain give
  // 01a6ZMWC, eight characters and the terminator.
  constexpr const char* kEndings[] = {"ZMMC", "ZMMF", "ZMWC", "ZMWX", "ZMEC"};
  char name[10];
  std::snprintf(name, sizeof name, "%04x%s", kApplicationInstance.value,
                kEndings[static_cast<int>(kind)]);
  return name;
}

bool RegisterProgramWindowClasses() {
  return RegisterKind(WindowClassKind::Plain) &&
         RegisterKind(WindowClassKind::Alert, CS_SAVEBITS) &&
         RegisterKind(WindowClassKind::MdiChild) &&
         RegisterKind(WindowClassKind::MdiFrame, 0, SystemColorBrush(COLOR_APPWORKSPACE));
}

}  // namespace zem

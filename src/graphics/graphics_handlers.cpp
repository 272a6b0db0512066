/*
 * Joins the graphics statements to the rest of the program: their handlers go into one table, and
 * a hooks object lets other code reset the graphics state, prepare a window and copy a rectangle.
 */
#include "graphics/graphics_handlers.h"

#include "graphics/bitmaps.h"
#include "graphics/graphics_state.h"

namespace zem {
namespace {

class Hooks : public GraphicsHooks {
  void Reset() override { ResetGraphicsState(); }
  // Without the qualifier the method would call itself without end.
  void PrepareNewWindow() override { zem::PrepareNewWindow(); }

  BitmapHandle CopyRectangle(DcHandle dc, int x1, int y1, int x2, int y2) override {
    return zem::CopyRectangle(dc, {x1, y1}, {x2, y2});
  }
};

}  // namespace

GraphicsHooks& GetGraphicsHooks() {
  static Hooks hooks;
  return hooks;
}

void InstallGraphicsHandlers(HandlerTable& table) {
  graphics::InstallAttributeHandlers(table);
  graphics::InstallBitmapHandlers(table);
  graphics::InstallDeviceHandlers(table);
  graphics::InstallEllipseHandlers(table);
  graphics::InstallFontHandlers(table);
  graphics::InstallMetafileHandlers(table);
  graphics::InstallShapeHandlers(table);
  graphics::InstallTextHandlers(table);
  graphics::InstallTurtleHandlers(table);
}

}  // namespace zem

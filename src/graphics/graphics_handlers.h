#pragma once

#include "common/handler_table.h"
#include "winrt/graphics_hooks.h"

namespace zem {

/// The drawing, bitmap, metafile, font and turtle statements.
void InstallGraphicsHandlers(HandlerTable& table);

/// What is to be put into gGraphicsHooks.
GraphicsHooks& GetGraphicsHooks();

namespace graphics {

// One for each file of this folder.
void InstallAttributeHandlers(HandlerTable& table);
void InstallBitmapHandlers(HandlerTable& table);
void InstallDeviceHandlers(HandlerTable& table);
void InstallEllipseHandlers(HandlerTable& table);
void InstallFontHandlers(HandlerTable& table);
void InstallMetafileHandlers(HandlerTable& table);
void InstallShapeHandlers(HandlerTable& table);
void InstallTextHandlers(HandlerTable& table);
void InstallTurtleHandlers(HandlerTable& table);

}  // namespace graphics
}  // namespace zem

#pragma once

// Window procedures and the message queue. A parameter that points to something is a far address;
// FarBuffer (platform/base/far_buffer.h) makes one.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

#pragma pack(push, 2)
struct Message {
  WindowHandle window;
  uint16_t message = 0;
  uint16_t wParam = 0;
  uint32_t lParam = 0;
  uint32_t time = 0;
  Point point;  ///< Where the mouse was, in screen coordinates.
};
#pragma pack(pop)
static_assert(sizeof(Message) == 18);

using WindowProcedure =
    std::function<int32_t(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam)>;

/// Gives a window, dialog or timer procedure the far address that classes and windows know it by.
/// It is good until the application ends, so ask once for each procedure.
FarAddress MakeWindowProcedure(WindowProcedure procedure);

/// Gives 0 when procedures are nested too deeply.
int32_t CallWindowProc(FarAddress procedure, WindowHandle window, uint16_t message, uint16_t wParam,
                       uint32_t lParam);

/// In place of a window: all top-level windows.
inline constexpr WindowHandle kBroadcast{0xFFFF};

int32_t SendMessage(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
bool PostMessage(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam);
bool PostAppMessage(uint16_t task, uint16_t message, uint16_t wParam, uint32_t lParam);
void PostQuitMessage(int exitCode);

// Messages come in this order: posted ones, WM_QUIT, keys and mouse, WM_PAINT, WM_TIMER. A window
// stands for itself and its children, and the null window and the range 0 to 0 for all.

/// Sleeps until there is a message. Returns false if it is WM_QUIT.
bool GetMessage(Message& message, WindowHandle window, uint16_t first, uint16_t last);
bool PeekMessage(Message& message, WindowHandle window, uint16_t first, uint16_t last,
                 uint16_t flags);
void WaitMessage();

/// Sleeps until a message of that range can be taken (true) or Break is pressed (false). Both stay
/// where they are. This is the wait of a loop that polls for keys.
bool WaitForMessageOrBreak(uint16_t first, uint16_t last);

/// Sleeps until the user does something, whatever else is waiting. It may also return earlier.
void WaitForInput();

/// Posts the WM_CHAR or WM_SYSCHAR that a key-down message types, or that of a dead key.
bool TranslateMessage(const Message& message);
int32_t DispatchMessage(const Message& message);

/// Of the message that was taken last.
uint32_t GetMessagePos();
uint32_t GetMessageTime();

uint16_t RegisterWindowMessage(std::string_view name);
bool SetMessageQueue(int capacity);

// There is one task, so no message is ever sent from another.
bool InSendMessage();
void ReplyMessage(int32_t result);

}  // namespace zem

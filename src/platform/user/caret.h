#pragma once

// The one caret. It lies over its window's pixels without being one of them, so it need not be
// hidden for drawing.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// In place of a bitmap; the null bitmap gives a solid caret.
inline constexpr BitmapHandle kGrayCaret{1};

/// A new caret is hidden once.
void CreateCaret(WindowHandle window, BitmapHandle bitmap, int width, int height);
void DestroyCaret();

// Hiding counts up. The null window stands for whichever has the caret.
void ShowCaret(WindowHandle window);
void HideCaret(WindowHandle window);

void SetCaretPos(int x, int y);
Point GetCaretPos();
void SetCaretBlinkTime(int milliseconds);
int GetCaretBlinkTime();

}  // namespace zem

#pragma once

// The box of the ALERT statement.

#include <string_view>

#include "platform/base/handles.h"

namespace zem::winrt {

/// Lines and buttons are separated by '|'. Returns the number of the button that was pressed, from
/// 1; 0 if Break ended the wait; and -1, at once, if no button has a text.
int Alert(int icon, std::string_view text, int defaultButton, std::string_view buttons);

/// Null while no box is shown.
WindowHandle AlertWindow();

/// Ends the wait if the control is one of the box's buttons.
void NoteAlertButton(WindowHandle control);

}  // namespace zem::winrt

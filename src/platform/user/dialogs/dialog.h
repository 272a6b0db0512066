#pragma once

// Dialogs. The functions on items and IsDialogMessage work on any window that has children.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/resource_name.h"

namespace zem {

struct Message;

/// A dialog procedure in C++. Returns non-zero if it has handled the message; for WM_INITDIALOG,
/// non-zero to have the focus set to the first control; for WM_CTLCOLOR, the brush.
using DialogHandler = std::function<uint32_t(WindowHandle dialog, uint16_t message, uint16_t wParam,
                                             uint32_t lParam)>;

/// Runs the dialog modally. Returns what was given to EndDialog, 0 if the dialog was destroyed
/// without that, and -1 if it could not be created.
int RunDialog(const ResourceName& name, WindowHandle owner, DialogHandler handler);

/// Creates a modeless dialog, which is ended with DestroyWindow.
WindowHandle OpenDialog(const ResourceName& name, WindowHandle owner, DialogHandler handler);

bool EndDialog(WindowHandle dialog, int result);

// The same with far procedures. An indirect template has the 16-bit layout.

int DialogBox(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
              FarAddress procedure);
int DialogBoxParam(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                   FarAddress procedure, uint32_t parameter);
int DialogBoxIndirect(ModuleHandle instance, MemoryHandle dialogTemplate, WindowHandle owner,
                      FarAddress procedure);
int DialogBoxIndirectParam(ModuleHandle instance, MemoryHandle dialogTemplate, WindowHandle owner,
                           FarAddress procedure, uint32_t parameter);
WindowHandle CreateDialog(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                          FarAddress procedure);
WindowHandle CreateDialogParam(ModuleHandle instance, const ResourceName& name, WindowHandle owner,
                               FarAddress procedure, uint32_t parameter);
WindowHandle CreateDialogIndirect(ModuleHandle instance, FarAddress dialogTemplate,
                                  WindowHandle owner, FarAddress procedure);
WindowHandle CreateDialogIndirectParam(ModuleHandle instance, FarAddress dialogTemplate,
                                       WindowHandle owner, FarAddress procedure,
                                       uint32_t parameter);

/// Also serves windows that were not created as dialogs; it leaves their extra bytes alone.
uint32_t DefDlgProc(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam);

/// If the message is for the dialog or one of its controls, handles it (Tab, the arrows, Enter,
/// Escape and mnemonics itself, the rest by dispatching) and returns true.
bool IsDialogMessage(WindowHandle dialog, const Message& message);

WindowHandle GetNextDlgTabItem(WindowHandle dialog, WindowHandle control, bool previous);
WindowHandle GetNextDlgGroupItem(WindowHandle dialog, WindowHandle control, bool previous);

/// The system font's average width in the low word, its height in the high one. A dialog unit is a
/// quarter of the one across, and an eighth of the other down.
uint32_t GetDialogBaseUnits();
bool MapDialogRect(WindowHandle dialog, Rect& rect);

// Items.

WindowHandle GetDlgItem(WindowHandle dialog, int id);
int GetDlgCtrlID(WindowHandle control);
uint32_t SendDlgItemMessage(WindowHandle dialog, int id, uint16_t message, uint16_t wParam,
                            uint32_t lParam);

std::string DlgItemText(WindowHandle dialog, int id);
int GetDlgItemText(WindowHandle dialog, int id, FarAddress buffer, int size);
bool SetDlgItemText(WindowHandle dialog, int id, std::string_view text);

/// The low word of the number; 0 if the text is no number or does not fit 16 bits. `translated` is
/// 0 or the address of a word that is told which it was.
uint16_t GetDlgItemInt(WindowHandle dialog, int id, FarAddress translated, bool isSigned);
bool SetDlgItemInt(WindowHandle dialog, int id, uint16_t value, bool isSigned);

bool CheckDlgButton(WindowHandle dialog, int id, uint16_t check);
bool CheckRadioButton(WindowHandle dialog, int firstId, int lastId, int checkedId);
uint16_t IsDlgButtonChecked(WindowHandle dialog, int id);

}  // namespace zem

#pragma once

#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_template.h"
#include "platform/user/windows/window_record.h"

namespace zem::user {

inline constexpr char kDialogClass[] = "#32770";

// Offsets into a dialog's extra bytes.
inline constexpr int kDialogResultOffset = 0;
inline constexpr int kDialogProcedureOffset = 4;

struct DialogState : WindowState {
  bool isFromTemplate = false;  ///< Otherwise some other window that uses DefDlgProc.
  DialogHandler handler;
  OwnedObject font;
  Point baseUnits;
  std::optional<uint16_t> defaultId;
  WindowHandle lastFocus;
  std::optional<int> result;  ///< Once EndDialog was called.
};

/// Who handles a dialog's messages: a far procedure or a handler.
struct DialogClient {
  FarAddress procedure = 0;
  uint32_t parameter = 0;
  DialogHandler handler;
  ModuleHandle instance;
};

/// What a modal dialog disables.
enum class Modality { Owner, AllWindows };

int RunModalDialog(const DialogTemplate& layout, WindowHandle owner, const DialogClient& client,
                   Modality modality, int filterCode);

}  // namespace zem::user

#pragma once

// List and combo boxes that show a directory.

#include <cstdint>
#include <string>

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"

namespace zem {

// What to list, besides the files that have no attributes. The low bits are DOS attributes.
inline constexpr uint16_t kListReadOnly = 0x0001;
inline constexpr uint16_t kListHidden = 0x0002;
inline constexpr uint16_t kListSystem = 0x0004;
inline constexpr uint16_t kListDirectories = 0x0010;  ///< As "[name]".
inline constexpr uint16_t kListDrives = 0x4000;       ///< As "[-c-]".
inline constexpr uint16_t kListExclusive = 0x8000;    ///< Leaves the ordinary files out.

/// Changes into the directory that the zero-terminated `path` names, fills the box with what
/// matches its pattern, and shows the directory in the static control; either id may be 0. Only the
/// pattern is left in `path`. False, with nothing changed, if there is no such directory.
bool DlgDirList(WindowHandle dialog, FarAddress path, int listId, int staticId, uint16_t kinds);
bool DlgDirListComboBox(WindowHandle dialog, FarAddress path, int comboId, int staticId,
                        uint16_t kinds);

/// Stores the selection as a part of a path: "name", "name\" or "c:". True for the latter two.
bool DlgDirSelect(WindowHandle dialog, FarAddress buffer, int listId);
bool DlgDirSelectComboBox(WindowHandle dialog, FarAddress buffer, int comboId);

/// What DlgDirSelect stores, whatever its length; empty if nothing is selected.
std::string SelectedDirectoryEntry(WindowHandle dialog, int listId);

}  // namespace zem

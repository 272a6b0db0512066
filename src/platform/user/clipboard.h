#pragma once

// The clipboard. Its text is the host's too; CF_TEXT and CF_OEMTEXT are made from each other.

#include <span>
#include <string>
#include <string_view>

#include "platform/base/handles.h"

namespace zem {

bool OpenClipboard(WindowHandle window);
bool CloseClipboard();

// These need the clipboard open. Data is the value of a handle, which then belongs to the
// clipboard: a GDI object for CF_BITMAP and CF_PALETTE, else a global block. For 0, the owner is
// sent WM_RENDERFORMAT when the data is wanted.
bool EmptyClipboard();
uint16_t SetClipboardData(uint16_t format, uint16_t data);
uint16_t GetClipboardData(uint16_t format);
uint16_t EnumClipboardFormats(uint16_t previous);

bool IsClipboardFormatAvailable(uint16_t format);
int CountClipboardFormats();

/// 0 if the clipboard is empty, -1 if it holds none of the formats.
int GetPriorityClipboardFormat(std::span<const uint16_t> formats);

uint16_t RegisterClipboardFormat(std::string_view name);
std::string GetClipboardFormatName(uint16_t format);

WindowHandle GetClipboardOwner();
WindowHandle GetClipboardViewer();
WindowHandle SetClipboardViewer(WindowHandle window);
bool ChangeClipboardChain(WindowHandle leaving, WindowHandle next);

// All the steps in one, for ANSI text whose lines end in CR LF.
bool CopyTextToClipboard(WindowHandle owner, std::string_view text);
std::string TextOnClipboard();

}  // namespace zem

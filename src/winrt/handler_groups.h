#pragma once

// The files of this folder that hold statements, and what each has to forget between two runs.

#include "common/handler_table.h"
#include "platform/base/handles.h"
#include "winrt/program_windows.h"

namespace zem::winrt {

void InstallWindowStatements(HandlerTable& table);
void InstallWindowAttributes(HandlerTable& table);
void InstallWindowMessages(HandlerTable& table);
void InstallScreenStatements(HandlerTable& table);
void InstallEventStatements(HandlerTable& table);
void InstallMenuStatements(HandlerTable& table);
void InstallDialogStatements(HandlerTable& table);
void InstallMessageStatements(HandlerTable& table);
void InstallMouseStatements(HandlerTable& table);
void InstallClipboardStatements(HandlerTable& table);
void InstallShellStatements(HandlerTable& table);

void ResetMenus();

/// The room for a class name, a font name, a caption or a command.
inline constexpr size_t kShortTextLimit = 219;

template <typename Tag>
void PushHandle(Cursors& cursors, Handle<Tag> handle) {
  cursors.PushLong(handle.value);
}

/// Leaves the values for a statement's targets, which take them from the top: the first goes last.
inline void PushResults(Cursors& cursors, std::initializer_list<int32_t> results) {
  for (auto result = std::rbegin(results); result != std::rend(results); ++result) {
    cursors.PushLong(*result);
  }
}

/// A window that is given by its number or by its handle.
inline WindowHandle PopWindow(Cursors& cursors) {
  return WindowHandleOf(cursors.PopLong());
}

}  // namespace zem::winrt

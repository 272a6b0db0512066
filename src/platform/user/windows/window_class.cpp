/*
 * Keeps the table of window classes and answers programs' questions about them. Windows share
 * their class's record, so a class word or long set through one window's handle holds for the
 * others of that class too. Names are kept as text, with a number written as "#" and digits, and
 * are turned into far addresses only when a program asks. The built-in classes have to be
 * registered before MarkClassesBuiltIn is called, and a program's own after it, because that call
 * marks whatever is in the table.
 */
#include "platform/user/window_class.h"

#include "platform/base/ansi_text.h"
#include "platform/base/resource_name.h"
#include "platform/kernel/atoms.h"
#include "platform/user/housekeeping.h"
#include "platform/user/windows/extra_bytes.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

constexpr size_t kMostClasses = 1024;

// Shared, so that a record outlives its place in this table for as long as someone still holds it.
std::vector<std::shared_ptr<ClassRecord>> gClasses;

FarAddress AddressOfName(const std::string& name, FarBuffer& buffer) {
  if (name.empty()) return 0;
  // "#32770" becomes the plain number 32770, which as a far address has a high word of 0 and is
  // thereby told from a text's address.
  if (name[0] == '#') return static_cast<uint16_t>(std::strtoul(name.c_str() + 1, nullptr, 10));
  // The buffer belongs to the class record and is rewritten only if the text differs, so asking
  // repeatedly gives the same address.
  if (buffer.Text() != name) buffer = FarBuffer::OfText(name);
  return buffer.Address();
}

// Points into the record, so the same lookup serves reading and writing. Null means that the index
// is none of these fields, and the caller goes on to the sizes or extra bytes.
uint16_t* WordField(ClassRecord& record, int index) {
  switch (static_cast<int16_t>(index)) {
    case GCW_HBRBACKGROUND:
      return &record.background.value;
    case GCW_HCURSOR:
      return &record.cursor.value;
    case GCW_HICON:
      return &record.icon.value;
    case GCW_HMODULE:
      return &record.instance.value;
    case GCW_STYLE:
      return &record.style;
    default:
      return nullptr;
  }
}

// The pointer is borrowed from the window's record: use it at once and do not keep it.
ClassRecord* ClassOf(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window ? window->windowClass.get() : nullptr;
}

}  // namespace

std::shared_ptr<ClassRecord> user::FindClass(std::string_view name) {
  for (const auto& record : gClasses) {
    if (EqualsIgnoringCase(record->name, name)) return record;
  }
  return nullptr;
}

void user::ResetClasses() {
  gClasses.clear();
}

std::string NameAt(FarAddress address) {
  return address == 0 ? "" : AtomNameFromFar(address);
}

std::optional<WindowClass> FromFar(const FarWindowClass& far) {
  // Class and menu names are written as resource names are: a number, or a text's address.
  if (!ResourceName::CanRead(far.menuName) || !ResourceName::CanRead(far.name)) return std::nullopt;
  return WindowClass{
      far.style, far.procedure, far.classExtraBytes, far.windowExtraBytes, far.instance,
      far.icon,  far.cursor,    far.background,      NameAt(far.menuName), NameAt(far.name)};
}

bool RegisterClass(const WindowClass& windowClass) {
  // FindClass ignores case, so "Edit" is refused if "EDIT" exists. Negative sizes must be stopped
  // here: the resize below would take them as huge unsigned ones.
  if (windowClass.name.empty() || FindClass(windowClass.name) || gClasses.size() == kMostClasses ||
      windowClass.classExtraBytes < 0 || windowClass.windowExtraBytes < 0) {
    return false;
  }
  const auto record = std::make_shared<ClassRecord>();
  // Fills only the part of the record that comes from WindowClass; the rest keeps its initial
  // values.
  static_cast<WindowClass&>(*record) = windowClass;
  record->extraBytes.resize(windowClass.classExtraBytes);
  gClasses.push_back(record);
  return true;
}

bool UnregisterClass(std::string_view name, ModuleHandle) {
  const auto record = FindClass(name);
  if (!record || record->isBuiltIn) return false;
  // A class with a window anywhere in the tree stays registered. The module is not looked at, as
  // all modules share one table.
  for (const WindowRef& window : DescendantsOf(Desktop())) {
    if (window->windowClass == record) return false;
  }
  std::erase(gClasses, record);
  return true;
}

void user::MarkClassesBuiltIn() {
  for (const auto& record : gClasses) record->isBuiltIn = true;
}

bool GetClassInfo(ModuleHandle, std::string_view name, FarWindowClass& info) {
  const auto record = FindClass(name);
  if (!record) return false;
  // The name addresses lead into the record's own buffers, so they hold only while the record
  // lives and its names stay the same. If the class is unknown, info is left untouched.
  info = {record->style,
          record->procedure,
          static_cast<int16_t>(record->classExtraBytes),
          static_cast<int16_t>(record->windowExtraBytes),
          record->instance,
          record->icon,
          record->cursor,
          record->background,
          AddressOfName(record->menuName, record->farMenuName),
          AddressOfName(record->name, record->farName)};
  return true;
}

std::string GetClassName(WindowHandle window) {
  const ClassRecord* const record = ClassOf(window);
  return record ? record->name : std::string();
}

uint16_t GetClassWord(WindowHandle window, int index) {
  ClassRecord* const record = ClassOf(window);
  if (record == nullptr) return 0;
  if (const uint16_t* field = WordField(*record, index)) return *field;
  if (static_cast<int16_t>(index) == GCW_CBCLSEXTRA) return record->classExtraBytes;
  if (static_cast<int16_t>(index) == GCW_CBWNDEXTRA) return record->windowExtraBytes;
  return ReadExtra<uint16_t>(record->extraBytes, index);
}

uint16_t SetClassWord(WindowHandle window, int index, uint16_t value) {
  ClassRecord* const record = ClassOf(window);
  if (record == nullptr) return 0;
  if (uint16_t* field = WordField(*record, index)) return std::exchange(*field, value);
  if (static_cast<int16_t>(index) == GCW_CBWNDEXTRA) {
    // Changes only the number in the record; existing windows keep the extra bytes they have.
    return std::exchange(record->windowExtraBytes, value);
  }
  return ExchangeExtra(record->extraBytes, index, value);
}

uint32_t GetClassLong(WindowHandle window, int index) {
  ClassRecord* const record = ClassOf(window);
  if (record == nullptr) return 0;
  switch (static_cast<int16_t>(index)) {
    case GCL_WNDPROC:
      return record->procedure;
    case GCL_MENUNAME:
      return AddressOfName(record->menuName, record->farMenuName);
    default:
      return ReadExtra<uint32_t>(record->extraBytes, index);
  }
}

uint32_t SetClassLong(WindowHandle window, int index, uint32_t value) {
  ClassRecord* const record = ClassOf(window);
  if (record == nullptr) return 0;
  switch (static_cast<int16_t>(index)) {
    case GCL_WNDPROC:
      // Windows have a procedure of their own, so those already created keep theirs.
      return std::exchange(record->procedure, value);
    case GCL_MENUNAME:
      // The new name is read and stored first, and the buffer is then filled with the former one.
      // Going from "MAIN" to "ALT" returns the address of "MAIN", which holds until the menu name
      // is next asked for and the buffer is rewritten.
      return AddressOfName(std::exchange(record->menuName, NameAt(value)), record->farMenuName);
    default:
      return ExchangeExtra(record->extraBytes, index, value);
  }
}

}  // namespace zem

/*
 * Loads menus, accelerators and strings by name, either from the set that RegisterResources fills
 * or from the binary resources of a library. Both sources are brought into the same templates, so
 * one function builds all menus and one list hands out all accelerator handles. Menus are built
 * anew for each call, whereas accelerator tables stay in memory and are shared by those who load
 * them.
 */
#include "platform/user/resources/resources.h"

#include "platform/base/constants.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources/resource_text.h"
#include "platform/user/resources/template_reader.h"

namespace zem {
namespace user {
namespace {

constexpr uint16_t kFirstAcceleratorHandle = 0x3F00;
constexpr int kDeepestMenuTemplate = 16;

ResourceSet gResources;

/// In the order of their handles.
std::vector<const AcceleratorTable*> gLoadedAccelerators;

MenuHandle BuildMenu(const MenuTemplate& items) {
  const MenuHandle menu = CreateMenu();
  if (!menu) return {};
  for (const MenuTemplateItem& item : items) {
    // A pop-up is built before its item, since AppendMenu takes its handle in place of the id.
    const MenuHandle submenu = item.flags & MF_POPUP ? BuildMenu(item.submenu) : MenuHandle();
    if (!AppendMenu(menu, item.flags, submenu ? submenu.value : item.id, item.text)) {
      // The submenu was not attached to the menu, so nothing else would destroy it. The other
      // items are still added.
      DestroyMenu(submenu);
    }
  }
  return menu;
}

/// Each item is flags, an id unless it is a pop-up, and a text; the last of a menu has MF_END.
bool ReadMenuTemplate(TemplateReader& reader, MenuTemplate& menu, int depth) {
  // The outermost menu has depth 0. Deeper nesting than the limit rejects the whole template and
  // keeps the recursion bounded.
  if (depth > kDeepestMenuTemplate) return false;
  for (bool isLast = false; !isLast;) {
    MenuTemplateItem& item = menu.emplace_back();
    const auto flags = reader.Read<uint16_t>();
    isLast = flags & MF_END;
    // MF_END belongs to the template and not to the item. The other two go because the item is
    // always read as text.
    item.flags = flags & ~(MF_END | MF_BITMAP | MF_OWNERDRAW);
    if (!(flags & MF_POPUP)) item.id = reader.Read<uint16_t>();
    item.text = reader.Text();
    // Needed to end the loop: past the end the reader gives zeros, in which MF_END is never set.
    if (reader.HasOverrun()) return false;
    if (flags & MF_POPUP) {
      if (!ReadMenuTemplate(reader, item.submenu, depth + 1)) return false;
    } else if (item.id == 0 && item.text.empty()) {
      // In a template, a separator is written as an item with neither id nor text.
      item.flags |= MF_SEPARATOR;
    }
  }
  return true;
}

MenuHandle MenuFromTemplate(std::span<const uint8_t> bytes) {
  TemplateReader reader(bytes);
  const auto version = reader.Read<uint16_t>();
  // The second word of the header is the number of further header bytes to skip before the items.
  reader.Bytes(reader.Read<uint16_t>());
  MenuTemplate items;
  // Empty bytes also read as version 0, but the first item then overruns and the result is a null
  // handle.
  return version == 0 && ReadMenuTemplate(reader, items, 0) ? BuildMenu(items) : MenuHandle();
}

/// Each entry is flags, a key and a command.
AcceleratorTable ReadAccelerators(std::span<const uint8_t> bytes) {
  enum Flags { kVirtualKey = 0x01, kShift = 0x04, kControl = 0x08, kAlt = 0x10, kLast = 0x80 };
  AcceleratorTable table;
  TemplateReader reader(bytes);
  for (uint8_t flags = 0; !(flags & kLast);) {
    flags = reader.Read<uint8_t>();
    // The initialisers run in the order written, which is the order in the file: after the flags,
    // two bytes of key and two of command.
    const Accelerator entry{.isCharacter = !(flags & kVirtualKey),
                            .key = reader.Read<uint16_t>(),
                            .control = (flags & kControl) != 0,
                            .shift = (flags & kShift) != 0,
                            .alt = (flags & kAlt) != 0,
                            .command = reader.Read<uint16_t>()};
    // An incomplete entry is dropped and those before it are kept. Without this the zeros read
    // past the end would never show the last flag.
    if (reader.HasOverrun()) break;
    table.push_back(entry);
  }
  return table;
}

const AcceleratorTable* FindAccelerators(ModuleHandle instance, const ResourceName& name) {
  if (!IsLibrary(instance)) {
    const auto found = gResources.accelerators.find(name);
    return found == gResources.accelerators.end() ? nullptr : &found->second;
  }
  // By their bytes, because a library's handle may later be another's.
  static std::map<std::string, AcceleratorTable> tablesOfLibraries;
  const auto bytes = ResourceBytes(instance, name, RT_ACCELERATOR);
  if (bytes.empty()) return nullptr;
  return &tablesOfLibraries.emplace(AsText(bytes), ReadAccelerators(bytes)).first->second;
}

}  // namespace

const ResourceSet& ApplicationResources() {
  return gResources;
}

const AcceleratorTable* FindAcceleratorTable(AcceleratorHandle table) {
  // A handle below the first one, such as null, wraps around to a huge index and so fails the
  // comparison.
  const size_t index = table.value - kFirstAcceleratorHandle;
  return index < gLoadedAccelerators.size() ? gLoadedAccelerators[index] : nullptr;
}

}  // namespace user

using namespace user;

void RegisterResources(std::span<const EmbeddedFile> files) {
  for (const EmbeddedFile& file : files) {
    if (file.name.ends_with(".res")) ReadResourceText(file.name, file.Text(), gResources);
  }
}

MenuHandle LoadMenu(ModuleHandle instance, const ResourceName& name) {
  if (IsLibrary(instance)) return MenuFromTemplate(ResourceBytes(instance, name, RT_MENU));
  const auto found = gResources.menus.find(name);
  return found == gResources.menus.end() ? MenuHandle() : BuildMenu(found->second);
}

MenuHandle LoadMenuIndirect(FarAddress menuTemplate) {
  // The template does not tell its length, so the rest of its memory block is the limit.
  return MenuFromTemplate({FarBytes(menuTemplate), BytesLeftInBlock(menuTemplate)});
}

AcceleratorHandle LoadAccelerators(ModuleHandle instance, const ResourceName& name) {
  const AcceleratorTable* table = FindAccelerators(instance, name);
  if (table == nullptr) return {};
  // Loading a table again gives its old handle; a new one gets the next number, the second table
  // being 0x3F01.
  const size_t index = std::ranges::find(gLoadedAccelerators, table) - gLoadedAccelerators.begin();
  if (index == gLoadedAccelerators.size()) gLoadedAccelerators.push_back(table);
  return AcceleratorHandle(static_cast<uint16_t>(kFirstAcceleratorHandle + index));
}

int LoadString(ModuleHandle instance, uint16_t id, FarAddress buffer, int size) {
  constexpr int kStringsPerResource = 16;
  TemplateReader reader(ResourceBytes(instance, id / kStringsPerResource + 1, RT_STRING));
  std::string text;
  // Each string is a length byte and its characters, so the earlier ones must be read to reach the
  // wanted one. Id 35 is in resource 35 / 16 + 1 = 3 at index 3, and the fourth round leaves it in
  // text. Past the end, text becomes empty.
  for (int i = 0; i <= id % kStringsPerResource; ++i) text = reader.Bytes(reader.Read<uint8_t>());
  return static_cast<int>(CheckedWriteText(buffer, std::max(size, 0), text));
}

}  // namespace zem

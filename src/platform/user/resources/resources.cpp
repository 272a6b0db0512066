#include "platform/user/resources/resources.h"

#include "platform/base/constants.h"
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
    const MenuHandle submenu = item.flags & MF_POPUP ? BuildMenu(item.submenu) : MenuHandle();
    if (!AppendMenu(menu, item.flags, submenu ? submenu.value : item.id, item.text)) {
      DestroyMenu(submenu);
    }
  }
  return menu;
}

/// Each item is flags, an id unless it is a pop-up, and a text; the last of a menu has MF_END.
bool ReadMenuTemplate(TemplateReader& reader, MenuTemplate& menu, int depth) {
  if (depth > kDeepestMenuTemplate) return false;
  for (bool isLast = false; !isLast;) {
    MenuTemplateItem& item = menu.emplace_back();
    const auto flags = reader.Read<uint16_t>();
    isLast = flags & MF_END;
    item.flags = flags & ~(MF_END | MF_BITMAP | MF_OWNERDRAW);
    if (!(flags & MF_POPUP)) item.id = reader.Read<uint16_t>();
    item.text = reader.Text();
    if (reader.HasOverrun()) return false;
    if (flags & MF_POPUP) {
      if (!ReadMenuTemplate(reader, item.submenu, depth + 1)) return false;
    } else if (item.id == 0 && item.text.empty()) {
      item.flags |= MF_SEPARATOR;
    }
  }
  return true;
}

}  // namespace

const ResourceSet& ApplicationResources() {
  return gResources;
}

const AcceleratorTable* FindAcceleratorTable(AcceleratorHandle table) {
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

MenuHandle LoadMenu(ModuleHandle, const ResourceName& name) {
  const auto found = gResources.menus.find(name);
  return found == gResources.menus.end() ? MenuHandle() : BuildMenu(found->second);
}

MenuHandle LoadMenuIndirect(FarAddress menuTemplate) {
  TemplateReader reader({FarBytes(menuTemplate), BytesLeftInBlock(menuTemplate)});
  const auto version = reader.Read<uint16_t>();
  reader.Bytes(reader.Read<uint16_t>());
  MenuTemplate items;
  return version == 0 && ReadMenuTemplate(reader, items, 0) ? BuildMenu(items) : MenuHandle();
}

AcceleratorHandle LoadAccelerators(ModuleHandle, const ResourceName& name) {
  const auto found = gResources.accelerators.find(name);
  if (found == gResources.accelerators.end()) return {};
  const size_t index =
      std::ranges::find(gLoadedAccelerators, &found->second) - gLoadedAccelerators.begin();
  if (index == gLoadedAccelerators.size()) gLoadedAccelerators.push_back(&found->second);
  return AcceleratorHandle(static_cast<uint16_t>(kFirstAcceleratorHandle + index));
}

int LoadString(ModuleHandle, uint16_t, FarAddress buffer, int size) {
  return static_cast<int>(CheckedWriteText(buffer, std::max(size, 0), ""));
}

}  // namespace zem

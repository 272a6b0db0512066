#pragma once

// The reader of resource texts. Their form is described in resources/README.md.

#include <map>
#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/resource_name.h"
#include "platform/user/dialogs/dialog_template.h"

namespace zem::user {

struct MenuTemplateItem {
  uint16_t flags = 0;
  uint16_t id = 0;
  std::string text;
  std::vector<MenuTemplateItem> submenu;
};

using MenuTemplate = std::vector<MenuTemplateItem>;

struct Accelerator {
  bool isCharacter = false;  ///< Otherwise a virtual key, with exactly the modifiers below.
  uint16_t key = 0;
  bool control = false;
  bool shift = false;
  bool alt = false;
  uint16_t command = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

struct ResourceSet {
  std::map<ResourceName, MenuTemplate> menus;
  std::map<ResourceName, AcceleratorTable> accelerators;
  std::map<ResourceName, DialogTemplate> dialogs;
};

/// Adds the text's resources to the set, or throws ResourceTextError.
void ReadResourceText(std::string_view fileName, std::string_view utf8, ResourceSet& set);

/// What RegisterResources has read.
const ResourceSet& ApplicationResources();

/// Null if the handle did not come from LoadAccelerators.
const AcceleratorTable* FindAcceleratorTable(AcceleratorHandle table);

}  // namespace zem::user

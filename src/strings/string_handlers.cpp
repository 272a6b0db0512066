#include "strings/string_handlers.h"

#include "strings/array.h"
#include "strings/data_blocks.h"
#include "strings/handler_groups.h"
#include "strings/string_space.h"

namespace zem {

void InstallStringHandlers(HandlerTable& table) {
  strings::InstallStringOperators(table);
  strings::InstallStringFunctions(table);
  strings::InstallStringStatements(table);
  strings::InstallStringConversions(table);
  strings::InstallArrayStatements(table);
  strings::InstallArrayOrdering(table);
  strings::InstallRecordHandlers(table);
}

void ClearStringsAndArrays() {
  // Everything goes at once, so no descriptor has to be followed, and none has to be sound.
  for (NameClass nameClass : kNameClasses) {
    const bool isOfRecords = nameClass >= NameClass::Type && nameClass <= NameClass::TypeArray;
    if (IsArray(nameClass) || isOfRecords) ClearValueArray(nameClass);
  }
  strings::FreeAllDataBlocks();
  gOptionBase = 0;
  ForEachElement(NameClass::String, BindEmptyString);
  ResetStringSpace();
}

}  // namespace zem

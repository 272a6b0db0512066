#include "core/data.h"

#include <string>

#include "common/frames.h"
#include "common/list_item.h"
#include "common/variable_storage.h"
#include "numbers/engine.h"
#include "numbers/number_parser.h"
#include "strings/string_space.h"

namespace zem {
namespace {

/// The READ position: a record, and the offset of the next item in its text. An offset of 0 says
/// that the record is used up.
FarAddress gDataPtr = gDataChain;
uint16_t gDataCount = 0;

FarAddress NextRecord(FarAddress record) {
  return ReadFar<DataRecord>(record).next;
}

FarAddress TextAddress(FarAddress record) {
  return record + sizeof(DataRecord);
}

std::string_view RecordText(FarAddress record) {
  return AsText({FarBytes(TextAddress(record)), ReadFar<DataRecord>(record).length});
}

void MoveBehind(FarAddress record) {
  gDataPtr = record;
  gDataCount = 0;
}

std::string_view ReadItem(ListItem firstItem(std::string_view)) {
  if (gDataCount == 0) {
    if (NextRecord(gDataPtr) == 0) RaiseError(ERR_END_OF_DATA);
    gDataPtr = NextRecord(gDataPtr);
  }
  const std::string_view text = RecordText(gDataPtr);
  const ListItem item = firstItem(text.substr(std::min<size_t>(gDataCount, text.size())));
  gDataCount = item.rest.empty() ? 0 : static_cast<uint16_t>(text.size() - item.rest.size());
  return item.text;
}

ParsedNumber ReadNumericItem() {
  const ParsedNumber number = ParseIntegerString(ReadItem(FirstPlainItem));
  if (!number) RaiseError(ERR_DATA_NOT_NUMERIC);
  return number;
}

void SkipData(Cursors& cursors) {
  cursors.NextOperand<FarAddress>();
  cursors.NextText();
}

void ReadString(Cursors& cursors) {
  AssignText(cursors.PopAddress(), ReadItem(FirstItem));
}

void ReadNumber(Cursors& cursors) {
  cursors.PushDouble(ReadDataNumber());
}

void ReadLong(Cursors& cursors) {
  const ParsedNumber number = ReadNumericItem();
  cursors.PushLong(number.isLong ? static_cast<int32_t>(number.value) : FloatToLong(number.value));
}

void Restore(Cursors&) {
  core::RestoreData();
}

void RestoreToLabel(Cursors& cursors) {
  const LabelEntry label = NextElement<LabelEntry>(cursors, NameClass::Label);
  MoveBehind(label.dataPosition != 0 ? label.dataPosition : gDataChain);
}

// _DATA
void PushDataAddress(Cursors& cursors) {
  const FarAddress record = gDataCount != 0 ? gDataPtr : NextRecord(gDataPtr);
  cursors.PushAddress(record == 0 ? 0 : TextAddress(record) + gDataCount);
}

// _DATA = address
void SetDataAddress(Cursors& cursors) {
  constexpr int kMostRecords = 0x10000;  // one to a line; a spoilt chain may be a ring
  const FarAddress address = cursors.PopAddress();
  FarAddress previous = gDataChain;
  for (int i = 0; i < kMostRecords && NextRecord(previous) != 0; ++i) {
    const FarAddress record = NextRecord(previous);
    const uint32_t offset = address - TextAddress(record);
    if (offset <= RecordText(record).size()) {
      MoveBehind(offset == 0 ? previous : record);
      if (offset < RecordText(record).size()) gDataCount = static_cast<uint16_t>(offset);
      return;
    }
    previous = record;
  }
  RaiseError(ERR_END_OF_DATA);
}

}  // namespace

double ReadDataNumber() {
  return ReadNumericItem().value;
}

void core::RestoreData() {
  MoveBehind(gDataChain);
}

void core::InstallDataHandlers(HandlerTable& table) {
  table.Add({
      {TK_DATA, SkipData},
      {TK_READ_STR, ReadString},
      {TK_READ_NUMBER, ReadNumber},
      {TK_READ_LONG, ReadLong},
      {TK_RESTORE, Restore},
      {TK_RESTORE_LABEL, RestoreToLabel},
      {TK_DATA_PTR, PushDataAddress},
      {TK_DATA_PTR_SET, SetDataAddress},
  });
}

}  // namespace zem

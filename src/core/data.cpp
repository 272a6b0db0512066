#include "core/data.h"

#include <string>

#include "common/frames.h"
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

/// Where a quoted item ends: at a quote before a comma or at the end of the line.
size_t FindClosingQuote(std::string_view text) {
  const size_t beforeComma = text.find("\",");
  if (beforeComma != std::string_view::npos) return beforeComma;
  return text.size() - (text.ends_with('"') ? 1 : 0);
}

enum class Quotes { Plain, Enclose };

std::string_view ReadItem(Quotes quotes) {
  if (gDataCount == 0) {
    if (NextRecord(gDataPtr) == 0) RaiseError(ERR_END_OF_DATA);
    gDataPtr = NextRecord(gDataPtr);
  }
  const std::string_view text = RecordText(gDataPtr);
  std::string_view rest = text.substr(std::min<size_t>(gDataCount, text.size()));

  const bool quoted = quotes == Quotes::Enclose && rest.starts_with('"');
  if (quoted) rest.remove_prefix(1);
  const std::string_view item = rest.substr(0, quoted ? FindClosingQuote(rest) : rest.find(','));
  const size_t next = item.data() - text.data() + item.size() + (quoted ? 2 : 1);
  gDataCount = next < text.size() ? static_cast<uint16_t>(next) : 0;
  return item;
}

ParsedNumber ReadNumericItem() {
  const ParsedNumber number = ParseIntegerString(ReadItem(Quotes::Plain));
  if (!number) RaiseError(ERR_DATA_NOT_NUMERIC);
  return number;
}

void SkipData(Cursors& cursors) {
  cursors.NextOperand<FarAddress>();
  cursors.NextText();
}

void ReadString(Cursors& cursors) {
  AssignText(cursors.PopAddress(), ReadItem(Quotes::Enclose));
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

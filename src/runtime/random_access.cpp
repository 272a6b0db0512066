// Files of records: FIELD, RECORD, GET # and PUT #.

#include "common/far_blocks.h"
#include "runtime/channels.h"
#include "runtime/handler_groups.h"
#include "strings/string_space.h"

namespace zem::runtime {
namespace {

constexpr size_t kMaxFields = 21;

/// Kept apart from the current channel, which a function in the statement's arguments may change.
constinit uint16_t gRecordChannel = 0;

Channel& RecordChannel() {
  Channel* channel = FindChannel(gRecordChannel);
  if (channel == nullptr || !channel->record) RaiseError(ERR_RANDOM_ACCESS);
  return *channel;
}

void SelectRecordChannel(Cursors& cursors) {
  gRecordChannel = PopChannelNumber(cursors);
  gCurrentChannel = &RecordChannel();
}

// FIELD #n, width AS a$ and FIELD #n, width AT(address)
template <bool kIsString>
void AddField(Cursors& cursors) {
  const FarAddress address = cursors.PopAddress();
  const auto width = static_cast<int16_t>(cursors.PopLong());
  FieldRecord& record = *RecordChannel().record;
  if (width <= 0 || record.usedLength + width > record.length ||
      record.fields.size() == kMaxFields) {
    RaiseError(ERR_RANDOM_ACCESS);
  }
  if (!kIsString) {
    LoadCheckedFarPointer(address, width);
  } else if (TextOf(address).size() != static_cast<size_t>(width)) {
    AssignText(address, std::string(width, ' '));
  }
  record.usedLength += width;
  record.fields.push_back({static_cast<uint16_t>(width), kIsString, address});
}

std::span<uint8_t> DataOf(const FieldRecord::Field& field) {
  if (!field.isString) return LoadCheckedFarPointer(field.address, field.width);
  const std::span<char> characters = CharactersOf(field.address);
  if (characters.size() != field.width) RaiseError(ERR_RANDOM_ACCESS);
  return {reinterpret_cast<uint8_t*>(characters.data()), characters.size()};
}

/// Calls transfer(file, data) for each field; it says whether all of the data went across.
template <typename Transfer>
void TransferRecord(Transfer transfer) {
  Channel& channel = RecordChannel();
  const FieldRecord& record = *channel.record;
  if (record.usedLength != record.length) RaiseError(ERR_RANDOM_ACCESS);
  // A bad field must be found before half of the record has been overwritten.
  for (const FieldRecord::Field& field : record.fields) DataOf(field);
  for (const FieldRecord::Field& field : record.fields) {
    if (!transfer(*channel.file, DataOf(field))) RaiseError(ERR_RANDOM_ACCESS);
  }
}

// GET #n
void CmdGetRecord(Cursors&) {
  TransferRecord([](FileStream& file, auto data) { return file.Read(data) == data.size(); });
}

// PUT #n
void CmdPutRecord(Cursors&) {
  TransferRecord([](FileStream& file, auto data) { return !Failed(file.Write(AsText(data))); });
}

// RECORD #n, number. The first record is number 0.
void CmdRecord(Cursors& cursors) {
  const auto number = static_cast<uint32_t>(cursors.PopLong());
  Channel& channel = RecordChannel();
  SeekInFile(*channel.file, static_cast<int32_t>(number * channel.record->length),
             SeekOrigin::Start);
}

}  // namespace

void InstallRandomAccess(HandlerTable& table) {
  table.Add({
      {TK_RECORD_CHANNEL, SelectRecordChannel},
      {TK_SELECT_FIELD_CHANNEL, SelectRecordChannel},
      {TK_ADD_FIELD_AS, AddField<true>},
      {TK_ADD_FIELD_AT, AddField<false>},
      {TK_GET_RECORD, CmdGetRecord},
      {TK_PUT_RECORD, CmdPutRecord},
      {TK_RECORD, CmdRecord},
  });
}

}  // namespace zem::runtime

// TYPE records: declaring types and variables, and the accesses that are not inlined.

#include "common/far_blocks.h"
#include "strings/data_blocks.h"
#include "strings/handler_groups.h"
#include "strings/record_access.h"
#include "strings/string_stack.h"

namespace zem::strings {
namespace {

/// The name operand of the type whose fields are being declared.
constinit uint16_t gCurrentType = 0;

// The result refers to the entry in memory, so assigning to it changes the type, as AppendField
// does.
FarRef<TypeEntry> EntryOfType(uint16_t type) {
  return FarRef<TypeEntry>(ElementAddress(NameClass::Type, type));
}

FarRef<TypeVariable> NextVariable(Cursors& cursors) {
  return NextElement<TypeVariable>(cursors, NameClass::TypeVariable);
}

// TYPE name
void BeginType(Cursors& cursors) {
  const uint16_t type = cursors.NextWord();
  // A size other than 0 is the only sign of a declared type, so a type that got no fields can be
  // opened again.
  if (EntryOfType(type).Get().size != 0) RaiseError(ERR_TYPE_REDEFINED);
  gCurrentType = type;
}

// Each field brings the type's size up to date as it is declared, so nothing is left to do here.
void EndType(Cursors&) {}

// Places a field at the current end of the open type, without padding: a BYTE and then a LONG get
// the offsets 0 and 1, and the type's size becomes 5.
void AppendField(FarRef<FieldEntry> entry, uint16_t size, FieldKind kind) {
  const uint16_t offset = EntryOfType(gCurrentType).Get().size;
  // Both operands are promoted to int, so the sum can't wrap before the test: 65535 + 1 is seen as
  // 65536 and raises.
  if (offset + size > UINT16_MAX) RaiseError(ERR_OVERFLOW);
  EntryOfType(gCurrentType) = TypeEntry{static_cast<uint16_t>(offset + size)};

  FieldEntry field = entry;
  field.owner = gCurrentType;
  field.offset = offset;
  entry = field;
  // A name has one entry per field class, whatever the type, so using it again in a second type is
  // a redefinition too.
  if (field.size != 0) RaiseError(ERR_FIELD_REDEFINED);
  entry = FieldEntry{gCurrentType, offset, size, kind};
}

// - SHORT name, and the other numeric fields
template <typename Stored, FieldKind kKind>
void DeclareNumberField(Cursors& cursors) {
  // FieldKind::Long and FieldKind::Double are both 0; only the name class tells such fields apart.
  const auto fieldClass = std::is_integral_v<Stored> ? NameClass::IntField : NameClass::FloatField;
  AppendField(NextElement<FieldEntry>(cursors, fieldClass), sizeof(Stored), kKind);
}

// - STRING*n name$
void DeclareCharacterField(Cursors& cursors) {
  // The length is cut to 16 bits. A length of 0 leaves the field looking undeclared, so accesses
  // to it raise ERR_TYPE_MISMATCH.
  const auto size = static_cast<uint16_t>(cursors.PopLong());
  AppendField(NextElement<FieldEntry>(cursors, NameClass::StringField), size,
              FieldKind::Characters);
}

// Emptying the descriptor sets its size to 0, which makes OfVariable refuse the variable until it
// is declared again.
void FreeRecord(FarRef<TypeVariable> variable) {
  FreeDataBlock(SelectorOf(variable.Get().data));
  variable = TypeVariable{};
}

// DIM type: variable.
void DeclareVariable(Cursors& cursors) {
  const uint16_t type = cursors.NextWord();
  FarRef<TypeVariable> variable = NextVariable(cursors);
  const uint16_t size = EntryOfType(type).Get().size;
  if (size == 0) RaiseError(ERR_TYPE_UNDEFINED);
  // Freed only after the type has proved to be defined, so a failed DIM for an undefined type
  // keeps the old record. It is also emptied before the allocation, so if that raises, the
  // descriptor doesn't name a freed block.
  FreeRecord(variable);
  variable = TypeVariable{type, size, MakeFar(AllocDataBlock(size))};
}

// ERASE variable.
void EraseVariable(Cursors& cursors) {
  FreeRecord(NextVariable(cursors));
}

/// Finds a field from the operand `field` and a record's address on the stack.
struct AtAddress {
  // An address carries no type, so the field's owner is not compared as it is in OfVariable. The
  // write handlers pop their value before they call this, because the address lies beneath it.
  static Field Take(Cursors& cursors, NameClass fieldClass) {
    const FieldEntry field = NextElement<FieldEntry>(cursors, fieldClass);
    const FarAddress address = cursors.PopAddress() + field.offset;
    if (field.size == 0) RaiseError(ERR_TYPE_MISMATCH);
    return {LoadCheckedFarPointer(address, field.size).data(), field.size, field.kind};
  }
};

// A text that fills its field has no zero; find then gives npos and substr keeps all of the field.
template <typename Place>
void ReadCharacterField(Cursors& cursors) {
  const Field field = Place::Take(cursors, NameClass::StringField);
  const std::string_view text = AsText({field.bytes, field.size});
  PushString(cursors, text.substr(0, text.find('\0')));
}

// A longer text is cut and gets no zero: eight characters in a STRING*5 field store five. A
// shorter one gets a single zero, and the bytes after it keep their old contents.
template <typename Place>
void WriteCharacterField(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  const Field field = Place::Take(cursors, NameClass::StringField);
  std::memmove(field.bytes, text.data(), std::min<size_t>(text.size(), field.size));
  if (text.size() < field.size) field.bytes[text.size()] = 0;
}

// variable.
void PushRecordReference(Cursors& cursors) {
  cursors.Push().Set<TypeVariable>(NextVariable(cursors));
}

// address -- reference
void CastToRecord(Cursors& cursors) {
  const uint16_t type = cursors.NextWord();
  // The new value is built before Set runs, so the address is read from the slot before the
  // reference replaces it.
  cursors.Top().Set<TypeVariable>({type, EntryOfType(type).Get().size, cursors.Top().Address()});
}

// target. = source.
void CopyRecord(Cursors& cursors) {
  const auto source = cursors.Pop().Get<TypeVariable>();
  const auto target = cursors.Pop().Get<TypeVariable>();
  // Only the sizes have to agree, so records of two different types can be copied if they are
  // equally long.
  if (source.size != target.size) RaiseError(ERR_TYPE_MISMATCH);
  std::memmove(LoadCheckedFarPointer(target.data, target.size).data(),
               LoadCheckedFarPointer(source.data, source.size).data(), source.size);
}

void FnTypeSize(Cursors& cursors) {
  cursors.PushLong(EntryOfType(cursors.NextWord()).Get().size);
}

// A variable that is undeclared or erased gives 0 rather than an error, as does the size of a type
// without fields.
void FnVariableSize(Cursors& cursors) {
  cursors.PushLong(NextVariable(cursors).Get().size);
}

void FnVariableAddress(Cursors& cursors) {
  cursors.PushAddress(NextVariable(cursors).Get().data);
}

}  // namespace

void InstallRecordHandlers(HandlerTable& table) {
  // The TK_PTR_ entries are the same field handlers with AtAddress as their Place, so the record
  // comes from the stack instead of from a variable operand.
  table.Add({
      {TK_TYPE, BeginType},
      {TK_ENDTYPE, EndType},
      {TK_FIELD_INT, DeclareNumberField<int32_t, FieldKind::Long>},
      {TK_FIELD_SHORT, DeclareNumberField<int16_t, FieldKind::Short>},
      {TK_FIELD_USHORT, DeclareNumberField<uint16_t, FieldKind::UnsignedShort>},
      {TK_FIELD_BYTE, DeclareNumberField<int8_t, FieldKind::Byte>},
      {TK_FIELD_UBYTE, DeclareNumberField<uint8_t, FieldKind::UnsignedByte>},
      {TK_FIELD_DOUBLE, DeclareNumberField<double, FieldKind::Double>},
      {TK_FIELD_SINGLE, DeclareNumberField<float, FieldKind::Single>},
      {TK_FIELD_STRING, DeclareCharacterField},
      {TK_TVAR_DECL, DeclareVariable},
      {TK_TARR_ERASE, EraseVariable},
      {TK_TVAR_STR_READ, ReadCharacterField<OfVariable>},
      {TK_TVAR_STR_WRITE, WriteCharacterField<OfVariable>},
      {TK_PTR_INT_READ, ReadIntegerField<AtAddress>},
      {TK_PTR_INT_WRITE, WriteIntegerField<AtAddress>},
      {TK_PTR_FLOAT_READ, ReadFloatField<AtAddress>},
      {TK_PTR_FLOAT_WRITE, WriteFloatField<AtAddress>},
      {TK_PTR_STR_READ, ReadCharacterField<AtAddress>},
      {TK_PTR_STR_WRITE, WriteCharacterField<AtAddress>},
      {TK_TVAR_REF, PushRecordReference},
      {TK_TYPE_CAST, CastToRecord},
      {TK_TVAR_COPY, CopyRecord},
      {TK_TYPE_SIZE, FnTypeSize},
      {TK_TVAR_SIZE, FnVariableSize},
      {TK_TVAR_ADDR, FnVariableAddress},
  });
}

}  // namespace zem::strings

#pragma once

// TYPE records: the entries that describe them, and the hot accesses to a variable's fields.

#include "common/error.h"
#include "common/variable_storage.h"
#include "numbers/double_bits.h"

namespace zem::strings {

struct TypeEntry {
  uint16_t size;  ///< 0 until the type has a field
};

enum class FieldKind : uint16_t {
  Long = 0,
  Short = 1,
  UnsignedShort = 2,
  Byte = 3,
  UnsignedByte = 4,
  Double = 0,
  Single = 1,
  Characters = 0xFFFF,
};

struct FieldEntry {
  uint16_t owner;  ///< the type's name operand
  uint16_t offset;
  uint16_t size;  ///< 0 until the field is declared
  FieldKind kind;
};
static_assert(sizeof(FieldEntry) == 8);

/// A record variable's element, and also a reference to a record in a value slot.
struct TypeVariable {
  uint16_t type;  ///< the type's name operand
  uint16_t size;  ///< 0 until the variable is declared
  FarAddress data;
};
static_assert(sizeof(TypeVariable) == 8);

/// One field of one record.
struct Field {
  uint8_t* bytes;
  uint16_t size;
  FieldKind kind;
};

/// Finds a field from the operands `variable, field`.
struct OfVariable {
  static Field Take(Cursors& cursors, NameClass fieldClass) {
    const TypeVariable variable = NextElement<TypeVariable>(cursors, NameClass::TypeVariable);
    const FieldEntry field = NextElement<FieldEntry>(cursors, fieldClass);
    // The first type's operand is 0, and so is the owner of a field that was never declared.
    if (variable.type != field.owner || variable.size == 0 || field.size == 0) [[unlikely]] {
      RaiseError(ERR_TYPE_MISMATCH);
    }
    return {cursors.memory + variable.data + field.offset, field.size, field.kind};
  }
};

template <typename Place>
inline void ReadIntegerField(Cursors& cursors) {
  const Field field = Place::Take(cursors, NameClass::IntField);
  int32_t value = Load<int32_t>(field.bytes);
  if (field.kind != FieldKind::Long) {
    if (field.kind == FieldKind::Short) value = static_cast<int16_t>(value);
    if (field.kind == FieldKind::UnsignedShort) value = static_cast<uint16_t>(value);
    if (field.kind == FieldKind::Byte) value = static_cast<int8_t>(value);
    if (field.kind == FieldKind::UnsignedByte) value = static_cast<uint8_t>(value);
  }
  cursors.PushLong(value);
}

template <typename Place>
inline void WriteIntegerField(Cursors& cursors) {
  const int32_t value = cursors.PopLong();
  const Field field = Place::Take(cursors, NameClass::IntField);
  if (field.size == sizeof(int32_t)) {
    Store<int32_t>(field.bytes, value);
  } else if (field.size == sizeof(int16_t)) {
    Store<int16_t>(field.bytes, static_cast<int16_t>(value));
  } else {
    *field.bytes = static_cast<uint8_t>(value);
  }
}

template <typename Place>
inline void ReadFloatField(Cursors& cursors) {
  const Field field = Place::Take(cursors, NameClass::FloatField);
  cursors.PushDouble(field.kind == FieldKind::Double ? Load<double>(field.bytes)
                                                     : SingleToDouble(Load<uint32_t>(field.bytes)));
}

template <typename Place>
inline void WriteFloatField(Cursors& cursors) {
  const double value = cursors.PopDouble();
  const Field field = Place::Take(cursors, NameClass::FloatField);
  if (field.kind == FieldKind::Double) {
    Store<double>(field.bytes, value);
  } else {
    Store<uint32_t>(field.bytes, DoubleToSingle(value));
  }
}

}  // namespace zem::strings

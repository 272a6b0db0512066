/*
 * Compiles the statements that change a variable, an array element or a record's field:
 * assignment, in-place operators, clearing, swapping and the string forms. A target is scanned
 * first, and an element's indices are emitted at that moment, ahead of the value. One table of
 * operators serves both the symbols and the named commands, and the target's type picks the token
 * from it. Fields take a longer way: they are read, changed and written back.
 */
#include "compiler/statements/assignments.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// Marks an operator that a type lacks, so TK_END itself can never be an entry of the table.
constexpr TokenId kNone = TK_END;

/// An operator that changes its target in place. The arrays are indexed by the target's type; a
/// type that lacks the operator has kNone.
struct UpdateOperator {
  // Read only when an assignment is parsed; the named commands find their row by number.
  std::string_view symbol;
  // The columns are Float, Long, Bool, Word, Byte and a last one that no operator fills.
  TokenId ofScalar[kScalarClassCount];
  TokenId ofElement[kScalarClassCount];

  // A record's field is read, worked on and written back.
  TokenId ofLong;
  // Used for a field that is not Long. It is kNone in the rows where Float has kNone too, and
  // Allows turns those away beforehand.
  TokenId ofDouble;

  // False for ++ and --, which emit no operand.
  bool takesValue = true;
};

/// In the order of Update.
constexpr UpdateOperator kUpdateOperators[] = {
    {"+=",
     {TK_VAR_FLOAT_ADD, TK_VAR_LONG_ADD, kNone, TK_VAR_WORD_ADD, TK_VAR_BYTE_ADD, kNone},
     {TK_REF_FLOAT_ADD, TK_REF_LONG_ADD, kNone, TK_REF_WORD_ADD, TK_REF_BYTE_ADD, kNone},
     TK_ADD_LONG,
     TK_ADD_DOUBLE},
    {"-=",
     {TK_VAR_FLOAT_SUB, TK_VAR_LONG_SUB, kNone, TK_VAR_WORD_SUB, TK_VAR_BYTE_SUB, kNone},
     {TK_REF_FLOAT_SUB, TK_REF_LONG_SUB, kNone, TK_REF_WORD_SUB, TK_REF_BYTE_SUB, kNone},
     TK_SUB_LONG,
     TK_SUB_DOUBLE},
    {"*=",
     {TK_VAR_FLOAT_MUL, TK_VAR_LONG_MUL, kNone, TK_VAR_WORD_MUL, TK_VAR_BYTE_MUL, kNone},
     {TK_REF_FLOAT_MUL, TK_REF_LONG_MUL, kNone, TK_REF_WORD_MUL, TK_REF_BYTE_MUL, kNone},
     TK_MUL_LONG,
     TK_MUL_DOUBLE},
    {"/=",
     {TK_VAR_FLOAT_DIV, TK_VAR_LONG_DIV, kNone, TK_VAR_WORD_DIV, TK_VAR_BYTE_DIV, kNone},
     {TK_REF_FLOAT_DIV, TK_REF_LONG_DIV, kNone, TK_REF_WORD_DIV, TK_REF_BYTE_DIV, kNone},
     TK_DIV_LONG,
     TK_DIV_DOUBLE},
    {"|=",
     {kNone, TK_VAR_LONG_OR, TK_VAR_BOOL_OR, TK_VAR_WORD_OR, TK_VAR_BYTE_OR, kNone},
     {kNone, TK_REF_LONG_OR, TK_REF_BOOL_OR, TK_REF_WORD_OR, TK_REF_BYTE_OR, kNone},
     TK_OR,
     kNone},
    {"&=",
     {kNone, TK_VAR_LONG_AND, TK_VAR_BOOL_AND, TK_VAR_WORD_AND, TK_VAR_BYTE_AND, kNone},
     {kNone, TK_REF_LONG_AND, TK_REF_BOOL_AND, TK_REF_WORD_AND, TK_REF_BYTE_AND, kNone},
     TK_AND,
     kNone},
    {"^=",
     {kNone, TK_VAR_LONG_XOR, TK_VAR_BOOL_XOR, TK_VAR_WORD_XOR, TK_VAR_BYTE_XOR, kNone},
     {kNone, TK_REF_LONG_XOR, TK_REF_BOOL_XOR, TK_REF_WORD_XOR, TK_REF_BYTE_XOR, kNone},
     TK_XOR,
     kNone},
    {"++",
     {TK_VAR_FLOAT_INC, TK_VAR_LONG_INC, kNone, TK_VAR_WORD_INC, TK_VAR_BYTE_INC, kNone},
     {TK_REF_FLOAT_INC, TK_REF_LONG_INC, kNone, TK_REF_WORD_INC, TK_REF_BYTE_INC, kNone},
     TK_SUCC,
     TK_DOUBLE_PLUS_ONE,
     false},
    {"--",
     {TK_VAR_FLOAT_DEC, TK_VAR_LONG_DEC, kNone, TK_VAR_WORD_DEC, TK_VAR_BYTE_DEC, kNone},
     {TK_REF_FLOAT_DEC, TK_REF_LONG_DEC, kNone, TK_REF_WORD_DEC, TK_REF_BYTE_DEC, kNone},
     TK_PRED,
     TK_DOUBLE_MINUS_ONE,
     false},
    {">>=",
     {kNone, TK_VAR_LONG_SHR, kNone, TK_VAR_WORD_SHR, TK_VAR_BYTE_SHR, kNone},
     {kNone, TK_REF_LONG_SHR, kNone, TK_REF_WORD_SHR, TK_REF_BYTE_SHR, kNone},
     TK_SHR,
     kNone},
    {"<<=",
     {kNone, TK_VAR_LONG_SHL, kNone, TK_VAR_WORD_SHL, TK_VAR_BYTE_SHL, kNone},
     {kNone, TK_REF_LONG_SHL, kNone, TK_REF_WORD_SHL, TK_REF_BYTE_SHL, kNone},
     TK_SHL,
     kNone},
};

// Asking ofScalar is enough, because ofElement has kNone in the same columns. A new row must keep
// this so.
bool Allows(const UpdateOperator& op, NameClass type) {
  return op.ofScalar[IndexOf(type)] != kNone;
}

/// The operator that stands here, if the type has it. Raises a syntax error otherwise.
const UpdateOperator* ExpectUpdateOperator(LineCompiler& line, NameClass type) {
  // The type is tested before the symbol, so an operator the type lacks is not consumed. No symbol
  // is the beginning of another, so the search does not depend on the order of the rows.
  for (const UpdateOperator& op : kUpdateOperators) {
    if (Allows(op, type) && line.AcceptKeyword(op.symbol)) return &op;
  }
  line.SyntaxError();
  return nullptr;
}

/// A scalar, or an element whose indices have been compiled.
struct Target : Variable {
  // Stays 0 for a scalar.
  int indexCount = 0;
};

// Accepts a scalar of the given classes or an element of an array of them. Compiling the indices
// here puts them ahead of the value, which is where EmitStore and CompileUpdate count on finding
// them. The result is false as a condition when nothing matched.
Target ScanTarget(LineCompiler& line, ClassSet scalars) {
  Target target{ScanVariable(line, scalars | ArraysOf(scalars))};
  if (target.isArray) target.indexCount = CompileSubscripts(line);
  return target;
}

// The value must have been emitted by now. For an element the order is indices, value, then the
// write token with the count of indices.
void EmitStore(LineCompiler& line, const Target& target) {
  if (target.isArray) {
    EmitIndexed(line, ArrayTokensOf(target.type).write, target.name, target.indexCount);
  } else {
    EmitScalar(line, ScalarTokensOf(target.type).store, target.name);
  }
}

// An element is first turned into a reference, and the operator then works through it without
// naming the array. A scalar's operator carries the name itself. So a%(i%) += 2 emits the index,
// the reference, 2 and TK_REF_LONG_ADD, while a% += 2 emits 2 and TK_VAR_LONG_ADD.
void CompileUpdate(LineCompiler& line, const Target& target, const UpdateOperator& op) {
  if (target.isArray) {
    EmitIndexed(line, ArrayTokensOf(target.type).reference, target.name, target.indexCount);
  }
  if (op.takesValue) CompileValueOfClass(line, target.type);
  if (target.isArray) {
    line.Emit(op.ofElement[IndexOf(target.type)]);
  } else {
    EmitScalar(line, op.ofScalar[IndexOf(target.type)], target.name);
  }
}

// The write token comes from the field itself and names both the record and the field, so no
// reference is needed.
void CompileFieldStore(LineCompiler& line, NameWord record, const Field& field) {
  CompileValueOfClass(line, field.type);
  line.Emit(field.write, record, field.name);
}

// The old value goes out before the operand, which makes it the left side of a subtraction,
// division or shift. For a Long field, -= 3 emits the read, 3, TK_SUB_LONG and the write; ++ emits
// the read, TK_SUCC and the write.
void CompileFieldUpdate(LineCompiler& line, NameWord record, const Field& field,
                        const UpdateOperator& op) {
  line.Emit(field.read, record, field.name);
  if (op.takesValue) CompileValueOfClass(line, field.type);
  line.Emit(field.type == Long ? op.ofLong : op.ofDouble);
  line.Emit(field.write, record, field.name);
}

// = value | := value | operator value | ++ | --. Only := checks the range of a word or a byte.
void CompileAssignment(LineCompiler& line, const Target& target) {
  const bool isChecked = line.AcceptKeyword(":=");
  if (isChecked || line.AcceptChar('=')) {
    CompileValueOfClass(line, target.type);
    // The check has to stand between the value and the store. For types other than Word and Byte,
    // := compiles just as = does.
    if (isChecked && target.type == Word) line.Emit(TK_BOUNDW);
    if (isChecked && target.type == Byte) line.Emit(TK_BOUNDB);
    EmitStore(line, target);
  } else if (const UpdateOperator* op = ExpectUpdateOperator(line, target.type)) {
    CompileUpdate(line, target, *op);
  }
}

// The record's name has been consumed already. If no field follows, this is a syntax error,
// whereas LET answers NotThisStatement.
void CompileFieldAssignment(LineCompiler& line, NameWord record) {
  const Field field = ScanField(line);
  if (!field) return line.SyntaxError();
  if (line.AcceptAssignOp()) {
    CompileFieldStore(line, record, field);
  } else if (const UpdateOperator* op = ExpectUpdateOperator(line, field.type)) {
    CompileFieldUpdate(line, record, field, *op);
  }
}

// {address}, which a type's name has preceded.
bool TryRecordAtAddress(LineCompiler& line, NameWord type) {
  // The brace tells a record at an address from a declaration. Without it nothing is emitted, and
  // the caller can go on to the other meaning.
  if (!line.AcceptChar('{')) return false;
  CompileArgument(line, kAddress);
  line.ExpectChar('}');
  line.Emit(TK_TYPE_CAST, type);
  return true;
}

// record. | type:{address}, as the source of a copy.
bool TryRecordCopy(LineCompiler& line) {
  // The destination must have been emitted before this, since TK_TVAR_COPY follows directly on the
  // source.
  if (const NameWord record = ScanName(line, TypeVariable)) {
    line.Emit(TK_TVAR_REF, record);
  } else if (const NameWord type = ScanName(line, Type); !type || !TryRecordAtAddress(line, type)) {
    return false;
  }
  line.Emit(TK_TVAR_COPY);
  return true;
}

// The first name decides the form: a scalar or element, then a record, then a type. A type with a
// brace is the destination of a copy, and without one it declares a record.
bool TryAssignmentItem(LineCompiler& line) {
  if (const Target target = ScanTarget(line, kScalars)) {
    CompileAssignment(line, target);
    return true;
  }
  if (const NameWord record = ScanName(line, TypeVariable)) {
    // An assignment sign directly after the record means that the whole record is copied;
    // otherwise a field must follow.
    if (!line.AcceptAssignOp()) {
      CompileFieldAssignment(line, record);
      return true;
    }
    line.Emit(TK_TVAR_REF, record);
    return TryRecordCopy(line);
  }
  const NameWord type = ScanName(line, Type);
  if (!type) return false;
  if (TryRecordAtAddress(line, type)) {
    line.ExpectAssignOp();
    return TryRecordCopy(line);
  }
  const NameWord record = ScanName(line, TypeVariable);
  line.Emit(TK_TVAR_DECL, type, record);
  return record != 0;
}

// The literal must have the class that the store takes: String and Float have their own, and the
// other types share the long 0.
void EmitZero(LineCompiler& line, NameClass type) {
  if (type == String) return line.Emit(TK_LIT_STR, 0);
  if (type == Float) return line.Emit(TK_LIT_DOUBLE_HI, 0);
  line.Emit(TK_LIT_LONG_0);
}

bool TryClearItem(LineCompiler& line) {
  // Indexed by IndexOf and without an entry for String, so only a type out of kNumerics may be
  // looked up here.
  constexpr TokenId kClearTokens[] = {TK_VAR_FLOAT_CLR, TK_VAR_LONG_CLR, TK_VAR_BOOL_CLR,
                                      TK_VAR_WORD_CLR, TK_VAR_BYTE_CLR};
  if (const Variable scalar = ScanVariable(line, kNumerics)) {
    EmitScalar(line, kClearTokens[IndexOf(scalar.type)], scalar.name);
    return true;
  }
  // Strings and array elements come here, as numeric scalars have been dealt with above. They have
  // no clearing token and are given a zero to store.
  if (const Target target = ScanTarget(line, kScalars)) {
    EmitZero(line, target.type);
    EmitStore(line, target);
    return true;
  }
  const NameWord record = ScanName(line, TypeVariable);
  if (!record) return false;
  const Field field = ScanField(line);
  EmitZero(line, field.type);
  line.Emit(field.write, record, field.name);
  return static_cast<bool>(field);
}

// The rest of SWAP array(), array()
ParseResult CompileArraySwap(LineCompiler& line, const Variable& first) {
  line.AcceptCommaOrInsert();
  // The second array must have the same element type. Nothing is emitted until both arrays are
  // known, so a mismatch leaves no tokens of this function behind.
  const Variable second = ScanVariable(line, SetOf(ArrayClassOf(first.type)));
  if (!second) return ParseResult::NotThisStatement;
  line.AcceptCharOrInsert(')');
  EmitWholeArray(line, first);
  EmitWholeArray(line, second);
  line.Emit(TK_SWAP_ARRAYS);
  return ParseResult::Compiled;
}

}  // namespace

// item {, item}, where an item is an assignment, the copy of a record, or type: record.
ParseResult CompileAssignmentList(LineCompiler& line) {
  return CompileList(line, TryAssignmentItem);
}

// LET target = value
ParseResult CompileLet(LineCompiler& line) {
  if (const Target target = ScanTarget(line, kScalars)) {
    // LET looks only for an assignment sign, not for the in-place operators.
    if (!line.AcceptAssignOp()) return ParseResult::NotThisStatement;
    CompileValueOfClass(line, target.type);
    EmitStore(line, target);
    return ParseResult::Compiled;
  }
  const NameWord record = ScanName(line, TypeVariable);
  // An empty Field stands for a missing record as well, so one test covers both failures.
  const Field field = record ? ScanField(line) : Field{};
  if (!field) return ParseResult::NotThisStatement;
  line.ExpectAssignOp();
  CompileFieldStore(line, record, field);
  return ParseResult::Compiled;
}

// ADD target, value | INC target
ParseResult CompileVariableCommand(LineCompiler& line, Update update) {
  // The enumerator is the row number: Update::Increment is 7, and row 7, counted from 0, is "++".
  const UpdateOperator& op = kUpdateOperators[static_cast<int>(update)];
  ClassSet types = 0;
  // Only types that have the operator are searched for. For Update::Or these are Long, Bool, Word
  // and Byte, so a Float variable is not taken as the target.
  for (const NameClass type : {Float, Long, Bool, Word, Byte}) {
    if (Allows(op, type)) types |= SetOf(type);
  }
  if (const Target target = ScanTarget(line, types)) {
    if (op.takesValue && !line.AcceptComma()) return ParseResult::NotThisStatement;
    CompileUpdate(line, target, op);
    return ParseResult::Compiled;
  }
  const NameWord record = ScanName(line, TypeVariable);
  const Field field = record ? ScanField(line) : Field{};
  // ScanField is given no set of types, so the operator is checked against the field afterwards.
  if (!field || !Allows(op, field.type)) return ParseResult::NotThisStatement;
  // A missing comma is inserted here, whereas after a variable or an element it makes the match
  // fail.
  if (op.takesValue) line.AcceptCommaOrInsert();
  CompileFieldUpdate(line, record, field, op);
  return ParseResult::Compiled;
}

// CLR target {, target} | CLR CLIP
ParseResult CompileClr(LineCompiler& line) {
  // Saved before the blank is dropped, so that the list of targets starts from an untouched line
  // when CLIP does not follow.
  const auto start = line.Here();
  line.DropBlank();
  if (line.AcceptKeyword("CLIP")) {
    line.Emit(TK_CLIPBOARD_EMPTY);
    return ParseResult::Compiled;
  }
  line.Restore(start);
  return CompileList(line, TryClearItem);
}

// SWAP target, target | SWAP array(), array()
ParseResult CompileSwap(LineCompiler& line) {
  const Variable first = ScanVariable(line, kScalars | kArrays);
  if (!first) return ParseResult::NotThisStatement;
  // A parenthesis closed at once means a whole array; otherwise this is an element, whose indices
  // come next in the line.
  if (first.isArray && line.AcceptChar(')')) return CompileArraySwap(line, first);
  if (first.isArray) CompileReference(line, first);

  line.AcceptCommaOrInsert();
  const Variable second = ScanVariable(line, SetOf(first.type, ArrayClassOf(first.type)));
  if (!second) return ParseResult::NotThisStatement;
  const ScalarTokens& tokens = ScalarTokensOf(first.type);
  // Two scalars need no references: one token holds both names, each followed by a 0.
  if (!first.isArray && !second.isArray) {
    line.Emit(tokens.swap, first.name, 0, second.name, 0);
    return ParseResult::Compiled;
  }
  CompileReference(line, second);
  // Whether a scalar needs a reference is known only after the second operand has been scanned. In
  // SWAP a, b(i) the reference to b(i) therefore comes first, which makes no difference to an
  // exchange.
  if (!first.isArray) CompileReference(line, first);
  line.Emit(tokens.swapReferences);
  return ParseResult::Compiled;
}

// LSET target$ = string | RSET target$ = string
ParseResult CompileJustify(LineCompiler& line, TokenId token) {
  if (!TryStringTarget(line)) return ParseResult::NotThisStatement;
  line.ExpectAssignOp();
  CompileStatement(line, {kString}, token);
  return ParseResult::Compiled;
}

// MID$(target$, start [, length]) = string
ParseResult CompileMidAssignment(LineCompiler& line) {
  line.DropBlank();
  line.ExpectOpenParen();
  if (!TryStringTarget(line)) return ParseResult::NotThisStatement;
  line.AcceptCommaOrInsert();
  // Start and length are compiled before the assigned string, so TK_MID_ASSIGN has the target, the
  // range and the string ahead of it.
  CompileStringRange(line);
  line.ExpectAssignOp();
  CompileStatement(line, {kString}, TK_MID_ASSIGN);
  return ParseResult::Compiled;
}

// _AX = integer | DATE$ = text
void CompileSystemVariable(LineCompiler& line, Argument value, TokenId token) {
  line.DropBlank();
  line.ExpectAssignOp();
  CompileStatement(line, {value}, token);
}

// ~expression
void CompileDiscard(LineCompiler& line) {
  line.DropBlank();
  // The expression is compiled for its effects only; its integer result is dropped.
  CompileIntArgs(line, 1, TK_DROP_VALUE);
}

}  // namespace zem::compiler

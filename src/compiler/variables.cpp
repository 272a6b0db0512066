#include "compiler/variables.h"

#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"

namespace zem::compiler {
namespace {

constexpr int kMaxIndices = 6;

// A string's value on the stack is the address of its descriptor, so it serves as a reference too.

constexpr ScalarTokens kScalarTokens[kScalarClassCount] = {
    {TK_VAR_FLOAT_PUSH, TK_VAR_FLOAT_STORE, TK_VAR_FLOAT_ADDR, TK_VAR_FLOAT_SWAP, TK_REF_FLOAT_SWAP,
     TK_LOCAL_DECL_FLOAT, TK_PARAM_FLOAT, TK_PARAM_VAR_FLOAT},
    {TK_VAR_LONG_PUSH, TK_VAR_LONG_STORE, TK_VAR_LONG_ADDR, TK_VAR_LONG_SWAP, TK_REF_LONG_SWAP,
     TK_LOCAL_DECL_LONG, TK_PARAM_LONG, TK_PARAM_VAR_LONG},
    {TK_VAR_BOOL_PUSH, TK_VAR_BOOL_STORE, TK_VAR_BOOL_ADDR, TK_VAR_BOOL_SWAP, TK_REF_BOOL_SWAP,
     TK_LOCAL_DECL_BOOL, TK_PARAM_BOOL, TK_PARAM_VAR_BOOL},
    {TK_VAR_WORD_PUSH, TK_VAR_WORD_STORE, TK_VAR_WORD_ADDR, TK_VAR_WORD_SWAP, TK_REF_WORD_SWAP,
     TK_LOCAL_DECL_WORD, TK_PARAM_WORD, TK_PARAM_VAR_WORD},
    {TK_VAR_BYTE_PUSH, TK_VAR_BYTE_STORE, TK_VAR_BYTE_ADDR, TK_VAR_BYTE_SWAP, TK_REF_BYTE_SWAP,
     TK_LOCAL_DECL_BYTE, TK_PARAM_BYTE, TK_PARAM_VAR_BYTE},
    {TK_VAR_STR_PUSH, TK_VAR_STR_ASSIGN, TK_VAR_STR_PUSH, TK_VAR_STR_SWAP, TK_REF_STR_SWAP,
     TK_LOCAL_DECL_STR, TK_PARAM_STR, TK_PARAM_VAR_STR},
};

constexpr ArrayTokens kArrayTokens[kScalarClassCount] = {
    {{TK_ARR_FLOAT_READ, TK_ARR_FLOAT_READ_N},
     {TK_ARR_FLOAT_WRITE, TK_ARR_FLOAT_WRITE_N},
     {TK_ARR_FLOAT_REF, TK_ARR_FLOAT_REF_N},
     {TK_ARR_FLOAT_DIM, TK_ARR_FLOAT_DIM_N},
     TK_ARR_FLOAT_WHOLE,
     TK_ARR_FLOAT_ERASE},
    {{TK_ARR_LONG_READ, TK_ARR_LONG_READ_N},
     {TK_ARR_LONG_WRITE, TK_ARR_LONG_WRITE_N},
     {TK_ARR_LONG_REF, TK_ARR_LONG_REF_N},
     {TK_ARR_LONG_DIM, TK_ARR_LONG_DIM_N},
     TK_ARR_LONG_WHOLE,
     TK_ARR_LONG_ERASE},
    {{TK_ARR_BOOL_READ, TK_ARR_BOOL_READ_N},
     {TK_ARR_BOOL_WRITE, TK_ARR_BOOL_WRITE_N},
     {TK_ARR_BOOL_REF, TK_ARR_BOOL_REF_N},
     {TK_ARR_BOOL_DIM, TK_ARR_BOOL_DIM_N},
     TK_ARR_BOOL_WHOLE,
     TK_ARR_BOOL_ERASE},
    {{TK_ARR_WORD_READ, TK_ARR_WORD_READ_N},
     {TK_ARR_WORD_WRITE, TK_ARR_WORD_WRITE_N},
     {TK_ARR_WORD_REF, TK_ARR_WORD_REF_N},
     {TK_ARR_WORD_DIM, TK_ARR_WORD_DIM_N},
     TK_ARR_WORD_WHOLE,
     TK_ARR_WORD_ERASE},
    {{TK_ARR_BYTE_READ, TK_ARR_BYTE_READ_N},
     {TK_ARR_BYTE_WRITE, TK_ARR_BYTE_WRITE_N},
     {TK_ARR_BYTE_REF, TK_ARR_BYTE_REF_N},
     {TK_ARR_BYTE_DIM, TK_ARR_BYTE_DIM_N},
     TK_ARR_BYTE_WHOLE,
     TK_ARR_BYTE_ERASE},
    {{TK_ARR_STR_REF, TK_ARR_STR_REF_N},
     {TK_ARR_STR_WRITE, TK_ARR_STR_WRITE_N},
     {TK_ARR_STR_REF, TK_ARR_STR_REF_N},
     {TK_ARR_STR_DIM, TK_ARR_STR_DIM_N},
     TK_ARR_STR_WHOLE,
     TK_ARR_STR_ERASE},
};

}  // namespace

const ScalarTokens& ScalarTokensOf(NameClass type) {
  return kScalarTokens[IndexOf(type)];
}

const ArrayTokens& ArrayTokensOf(NameClass type) {
  return kArrayTokens[IndexOf(type)];
}

void EmitScalar(LineCompiler& line, TokenId token, NameWord name) {
  line.Emit(token, name, 0);
}

void EmitIndexed(LineCompiler& line, IndexedTokens tokens, NameWord name, int indexCount) {
  if (indexCount == 1) {
    line.Emit(tokens.one, name);
  } else {
    line.Emit(tokens.many, name, indexCount);
  }
}

void EmitWholeArray(LineCompiler& line, const Variable& array) {
  line.Emit(ArrayTokensOf(array.type).whole, array.name);
}

int CompileSubscripts(LineCompiler& line) {
  int count = 0;
  do {
    if (++count > kMaxIndices) line.SyntaxError();
    CompileIntegerExpression(line);
  } while (line.AcceptComma());
  line.ExpectCloseParen();
  return count;
}

void CompileReference(LineCompiler& line, const Variable& variable) {
  if (variable.isArray) {
    const int count = CompileSubscripts(line);
    EmitIndexed(line, ArrayTokensOf(variable.type).reference, variable.name, count);
  } else {
    EmitScalar(line, ScalarTokensOf(variable.type).address, variable.name);
  }
}

Variable TryWholeArray(LineCompiler& line, ClassSet classes) {
  const Variable array = ScanVariable(line, classes);
  if (array) {
    line.ExpectCloseParen();
    EmitWholeArray(line, array);
  }
  return array;
}

void ExpectWholeArray(LineCompiler& line, ClassSet classes) {
  if (!TryWholeArray(line, classes)) line.SyntaxError();
}

void CompileValueOfClass(LineCompiler& line, NameClass type) {
  if (type == String) return CompileStringExpression(line);
  CompileNumericExpression(line);
  if (type != Float) line.Emit(type == Bool ? TK_TRUTH : TK_CVT_LONG);
}

bool TryStringTarget(LineCompiler& line) {
  const Variable target = ScanVariable(line, SetOf(String, StringArray));
  if (target) CompileReference(line, target);
  return static_cast<bool>(target);
}

void CompileResultTarget(LineCompiler& line) {
  const Variable target = ScanVariable(line, kCounters | ArraysOf(kCounters));
  if (!target) return line.SyntaxError();
  if (!target.isArray) {
    if (target.type == Float) line.Emit(TK_CVT_DOUBLE);
    return EmitScalar(line, ScalarTokensOf(target.type).store, target.name);
  }
  // The indices must lie below the value, so it waits aside while they are computed.
  line.Emit(TK_SCRATCH_STORE);
  const int count = CompileSubscripts(line);
  line.Emit(TK_SCRATCH_PUSH);
  if (target.type == Float) line.Emit(TK_CVT_DOUBLE);
  line.Emit(ArrayTokensOf(target.type).write.many, target.name, count);
}

void CompileResultTargets(LineCompiler& line, int count) {
  for (int i = 0; i < count; ++i) {
    line.AcceptCommaOrInsert();
    CompileResultTarget(line);
  }
}

Field ScanField(LineCompiler& line) {
  if (const NameWord name = ScanName(line, IntField)) {
    return {name, Long, TK_TVAR_INT_READ, TK_TVAR_INT_WRITE, TK_PTR_INT_READ, TK_PTR_INT_WRITE};
  }
  if (const NameWord name = ScanName(line, FloatField)) {
    return {name,
            Float,
            TK_TVAR_FLOAT_READ,
            TK_TVAR_FLOAT_WRITE,
            TK_PTR_FLOAT_READ,
            TK_PTR_FLOAT_WRITE};
  }
  const NameWord name = ScanName(line, StringField);
  return {name, String, TK_TVAR_STR_READ, TK_TVAR_STR_WRITE, TK_PTR_STR_READ, TK_PTR_STR_WRITE};
}

}  // namespace zem::compiler

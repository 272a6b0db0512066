/*
 * Compiles the statements that open, divide and close blocks. Conditions and ranges are emitted
 * first and the jump token after them, except where a loop or an ELSE IF needs a token ahead of
 * its condition. END looks at the letters that follow and hands over to the compiler for NEXT,
 * LOOP or UNTIL, or emits a closing token itself. Statements that share a keyword with a block but
 * open none set the line's kind back to Ordinary.
 */
#include "compiler/statements/blocks.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/statements/memory.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// One token for each form of the range, and the one that closes the loop.
struct CounterTokens {
  TokenId upTo, withStep, downTo, next;
};

CounterTokens CounterTokensOf(NameClass type) {
  switch (type) {
    case Long:
      return {TK_FOR_LONG, TK_FOR_STEP_LONG, TK_FOR_DOWNTO_LONG, TK_NEXT_LONG};
    case Word:
      return {TK_FOR_WORD, TK_FOR_STEP_WORD, TK_FOR_DOWNTO_WORD, TK_NEXT_WORD};
    case Byte:
      return {TK_FOR_BYTE, TK_FOR_STEP_BYTE, TK_FOR_DOWNTO_BYTE, TK_NEXT_BYTE};
    // Stands for Float, the type left among the counters.
    default:
      return {TK_FOR_FLOAT, TK_FOR_STEP_FLOAT, TK_FOR_DOWNTO_FLOAT, TK_NEXT_FLOAT};
  }
}

/// The counter's name, then room for its frame offset and for the jump.
void EmitCounterToken(LineCompiler& line, TokenId token, const Variable& counter) {
  line.Emit(token, counter.name, 0, 0);
}

void CompileCondition(LineCompiler& line) {
  CompileValueOfClass(line, Bool);
}

// `keyword` condition | `opposite` condition
void CompileLoopCondition(LineCompiler& line, std::string_view keyword, std::string_view opposite,
                          TokenId test) {
  // One test token serves both words, because the opposite one first compares the value with zero.
  // DO UNTIL x emits x, TK_EQ0_DOUBLE and TK_LOOP_TEST; DO WHILE x has TK_TRUTH in the middle.
  const bool isOpposite = line.AcceptKeywordTail(opposite);
  if (!isOpposite && !line.AcceptKeywordTail(keyword)) line.SyntaxError();
  CompileNumericExpression(line);
  line.Emit(isOpposite ? TK_EQ0_DOUBLE : TK_TRUTH);
  line.EmitJump(test);
}

// DOWNTO limit | TO limit [STEP step]
TokenId CompileForRange(LineCompiler& line, NameClass type) {
  // Limit and step are compiled in the counter's type. DOWNTO returns before STEP is looked for,
  // so it takes none.
  const bool countsDown = line.AcceptKeyword("DOWNTO");
  if (!countsDown) line.AcceptSpacedKeyword("TO");
  CompileValueOfClass(line, type);
  if (countsDown) return CounterTokensOf(type).downTo;
  if (line.AtEnd()) return CounterTokensOf(type).upTo;
  line.AcceptSpacedKeyword("STEP");
  CompileValueOfClass(line, type);
  return CounterTokensOf(type).withStep;
}

// FORM INPUT length, target$ | FORM INPUT length AS target$
ParseResult CompileFormInput(LineCompiler& line) {
  // FORM INPUT opens no loop, so the line must not count as a FOR.
  line.kind = LineKind::Ordinary;
  line.AcceptKeywordOrInsert("INPUT");
  CompileIntegerExpression(line);
  const bool editsOldValue = line.AcceptKeyword("AS");
  if (!editsOldValue && !line.AcceptComma()) return ParseResult::NotThisStatement;
  if (!TryStringTarget(line)) return ParseResult::NotThisStatement;
  line.Emit(editsOldValue ? TK_FORM_INPUT_AS : TK_FORM_INPUT);
  return ParseResult::Compiled;
}

/// What follows END and its blanks. One or two letters decide.
ParseResult CompileEndOfStructure(LineCompiler& line) {
  const auto accept = [&line](std::string_view start, std::string_view word) {
    return StartsWithIgnoringCase(line.Rest(), start) && line.AcceptKeywordTail(word);
  };
  // Longer beginnings must be tried before shorter ones: with "F" first, END FOR would be taken
  // for ENDFUNC. In the same way "DL" and "DO" stand before "D".
  if (accept("FO", "FOR")) return CompileNext(line);
  if (accept("F", "FUNC")) return CompileNoArgStatement(line, TK_ENDFUNC);
  if (accept("DL", "DLL")) return CompileNoArgStatement(line, TK_DLL_RESET);
  if (accept("SW", "SWITCH") || accept("S", "SELECT")) {
    return CompileNoArgStatement(line, TK_ENDSELECT);
  }
  if (accept("T", "TYPE")) {
    line.kind = LineKind::Ordinary;
    return CompileNoArgStatement(line, TK_ENDTYPE);
  }
  if (line.PeekUpper() == 'I') {
    // Unlike the others, ENDIF gets no blank before a comment that is typed without one.
    line.Skip(line.PeekUpper(1) == 'F' ? 2 : 1);
    line.Write("IF");
    line.Emit(TK_ENDIF);
  } else if (accept("W", "WHILE")) {
    line.EmitJump(TK_WEND);
  } else if (accept("DO", "DO") || accept("L", "LOOP")) {
    // The compiler for LOOP also reads a condition, so END DO may carry one.
    CompileLoop(line);
  } else if (accept("R", "REPEAT")) {
    CompileUntil(line);
  } else if (accept("D", "DIALOG")) {
    return CompileNoArgStatement(line, TK_DIALOG_RESET);
  } else {
    return ParseResult::NotThisStatement;
  }
  return ParseResult::Compiled;
}

}  // namespace

// IF condition [THEN [statement]] | IF condition THEN EXIT, which is listed as EXIT IF condition.
void CompileIf(LineCompiler& line) {
  CompileCondition(line);
  const auto afterCondition = line.Here();
  if (!line.AcceptKeywordTail("THEN") || line.AtEnd()) return line.EmitJump(TK_IF);
  if (line.AcceptKeyword("EXIT")) {
    // The place after the condition marks where the rewritten statement ends, which drops THEN
    // EXIT from the listing. The rest of the line is kept as a comment.
    line.RewriteStatement("EXIT ", afterCondition);
    line.CopyRestAsComment();
    line.kind = LineKind::Middle;
    return line.EmitJump(TK_EXIT_IF);
  }
  line.EmitJump(TK_IF);
  // The line is not finished: the statement after THEN is still to be compiled.
  line.inThenPart = true;
}

// ELSE [[IF] condition]
void CompileElse(LineCompiler& line) {
  if (line.AtEnd()) return line.EmitJump(TK_ELSE);
  // Must come before the condition, since the branch above leaves here and must not run into the
  // new test.
  line.EmitJump(TK_ELSEIF_JUMP);
  line.AcceptKeywordOrInsert("IF");
  CompileCondition(line);
  line.EmitJump(TK_ELSEIF_TEST);
}

// EXIT [IF] condition
void CompileExit(LineCompiler& line) {
  line.AcceptKeywordOrInsert("IF");
  CompileCondition(line);
  line.EmitJump(TK_EXIT_IF);
}

// WHILE condition
void CompileWhile(LineCompiler& line) {
  // Emitted ahead of the condition, so that the loop has a place to return to where the condition
  // is worked out again.
  line.Emit(TK_WHILE);
  CompileCondition(line);
  line.EmitJump(TK_LOOP_TEST);
}

// UNTIL condition
void CompileUntil(LineCompiler& line) {
  CompileCondition(line);
  line.EmitJump(TK_UNTIL);
}

// DO [WHILE condition | UNTIL condition] | DOUBLE{address} = number
void CompileDo(LineCompiler& line) {
  // DOUBLE{ also begins with DO, so the statement is read again from its start.
  line.Restore(line.StatementStart());
  if (line.AcceptKeyword("DOUBLE{")) {
    line.kind = LineKind::Ordinary;
    return CompileMemoryAssignment(line, kNumber, TK_POKE_DOUBLE);
  }
  line.AcceptKeywordTail("DO");
  line.Emit(TK_DO);
  if (!line.AtEnd()) CompileLoopCondition(line, "WHILE", "UNTIL", TK_LOOP_TEST);
}

// LOOP [UNTIL condition | WHILE condition]
void CompileLoop(LineCompiler& line) {
  if (line.AtEnd()) return line.EmitJump(TK_LOOP);
  // The words change roles compared with DO: here UNTIL is the direct test and WHILE the negated
  // one.
  CompileLoopCondition(line, "UNTIL", "WHILE", TK_UNTIL);
}

// FOR counter = start range | FORM INPUT ...
ParseResult CompileFor(LineCompiler& line) {
  if (line.AcceptGluedLetter('M')) return CompileFormInput(line);
  const Variable counter = ScanVariable(line, kCounters);
  if (!counter) return ParseResult::NotThisStatement;
  if (!line.AcceptAssignOp()) line.AcceptCharOrInsert('=');
  CompileValueOfClass(line, counter.type);
  // The range is compiled while the arguments are worked out, so it precedes the counter's token.
  // FOR i% = 1 TO 10 STEP 2 emits 1, 10, 2 and then TK_FOR_STEP_LONG.
  EmitCounterToken(line, CompileForRange(line, counter.type), counter);
  return ParseResult::Compiled;
}

// NEXT counter
ParseResult CompileNext(LineCompiler& line) {
  const Variable counter = ScanVariable(line, kCounters);
  if (!counter) return ParseResult::NotThisStatement;
  EmitCounterToken(line, CounterTokensOf(counter.type).next, counter);
  return ParseResult::Compiled;
}

// END | END structure, which is listed as one word. An abbreviated END is ENDIF.
ParseResult CompileEnd(LineCompiler& line) {
  line.DropBlank();
  // The last letter typed shows whether END was written out in full.
  if (AsciiUpper(line.Previous()) != 'D') {
    line.Write("IF");
    return CompileNoArgStatement(line, TK_ENDIF);
  }
  const auto afterEnd = line.Here();
  line.SkipBlanksSilently();
  // The end of the line or the start of a comment means a plain END, which ends the program.
  if (line.Peek() != '\0' && line.Peek() != '\'' && line.Peek() != '/') {
    return CompileEndOfStructure(line);
  }
  line.Restore(afterEnd);
  line.kind = LineKind::Ordinary;
  line.Emit(TK_END_PROGRAM);
  return ParseResult::Compiled;
}

}  // namespace zem::compiler

#include "compiler/statements/graphics.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

/// Each argument has a token of its own, and any of them may be left empty.
void CompileOptionalSettings(LineCompiler& line, std::initializer_list<TokenId> tokens) {
  for (const TokenId token : tokens) {
    if (line.AtEnd() || line.AcceptComma()) continue;
    CompileIntArgs(line, 1, token);
    line.AcceptComma();
  }
}

bool StringFollows(LineCompiler& line) {
  const auto start = line.Here();
  const bool follows = TryStringExpression(line);
  line.Restore(start);
  return follows;
}

// commands [, p1 [, p2]] {, commands [, p1 [, p2]]}
void CompileTurtleGroups(LineCompiler& line) {
  constexpr TokenId kByParameterCount[] = {TK_DRAW_STR, TK_DRAW_STR_1, TK_DRAW_STR_2};
  constexpr int kMaxParameters = 2;
  for (bool more = true; more;) {
    CompileStringExpression(line);
    more = line.AcceptFurtherArgument();
    int count = 0;
    for (; more && count < kMaxParameters && !StringFollows(line); ++count) {
      CompileNumericExpression(line);
      more = line.AcceptFurtherArgument();
    }
    line.Emit(kByParameterCount[count]);
  }
}

// CURSOR [x, y, width, height] | FORMAT format | PASTE 2 targets | COPY address, length
bool TryClipCompound(LineCompiler& line) {
  if (line.AcceptKeyword("CURSOR")) {
    if (line.AtEnd()) {
      line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0, TK_LIT_LONG_M1, TK_LIT_LONG_M1, TK_CLIP_CURSOR);
    } else {
      CompileIntArgs(line, 4, TK_CLIP_CURSOR);
    }
  } else if (line.AcceptKeywordTail("FORMAT")) {
    CompileIntArgs(line, 1, TK_CLIP_FORMAT);
  } else if (line.AcceptKeywordTail("PASTE")) {
    CompileWithResults(line, {}, TK_CLIPBOARD_GET, 2);
  } else if (line.AcceptKeywordTail("COPY")) {
    CompileIntArgs(line, 2, TK_CLIPBOARD_PUT);
  } else {
    return false;
  }
  return true;
}

// x1, y1 TO x2, y2 | x, y, width, height; then [OFFSET x, y]
void CompileClipRectangle(LineCompiler& line) {
  CompileIntegers(line, 2);
  const bool byCorners = line.AcceptKeyword("TO");
  if (!byCorners) line.AcceptCommaOrInsert();
  CompileIntArgs(line, 2, byCorners ? TK_CLIP_RECT : TK_CLIP_RECT_2);
  if (line.AcceptKeywordTail("OFFSET")) CompileIntArgs(line, 2, TK_SET_VIEWPORT_ORG);
}

}  // namespace

// CIRCLE x, y, r [, start, end] | ELLIPSE x, y, rx, ry [, start, end]
void CompileRoundShape(LineCompiler& line, int count, TokenId whole, TokenId part) {
  CompileIntegers(line, count);
  if (!line.AcceptComma()) return line.Emit(whole);
  CompileIntArgs(line, 2, part);
}

// POLYLINE count, x(), y() [OFFSET dx, dy]
void CompilePolygon(LineCompiler& line, TokenId token) {
  CompileIntegerExpression(line);
  for (int axis = 0; axis < 2; ++axis) {
    line.AcceptCommaOrInsert();
    ExpectWholeArray(line, ArraysOf(kCounters));
  }
  if (!line.AcceptKeyword("OFFSET")) return line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0, token);
  CompileIntArgs(line, 2, token);
}

// TEXT x, y, (string | number)
void CompileText(LineCompiler& line, TokenId token) {
  CompileIntegers(line, 2);
  line.AcceptCommaOrInsert();
  if (!TryStringExpression(line)) CompileStatement(line, {kNumber}, TK_STR_STR);
  line.Emit(token);
}

// DEFLINE [style] [, width] [, ignored] [, ignored]
void CompileDefLine(LineCompiler& line) {
  CompileOptionalSettings(line, {TK_APPLY_PEN, TK_DEFLINE, TK_DEFLINE_SKIP, TK_DEFLINE_SKIP_B});
}

// GRAPHMODE [mode] [, background mode]
void CompileGraphMode(LineCompiler& line) {
  CompileOptionalSettings(line, {TK_GRAPHMODE, TK_GRAPHMODE_BK});
}

// COLOR [foreground] [, background]
void CompileColor(LineCompiler& line, TokenId foreground, TokenId background) {
  if (line.Next() != ',') CompileIntArgs(line, 1, foreground);
  if (line.AcceptFurtherArgument()) CompileIntArgs(line, 1, background);
}

// DEFFILL (pattern$ | number)
void CompileDefFill(LineCompiler& line) {
  if (TryStringExpression(line)) return line.Emit(TK_DEFFILL_PATTERN);
  CompileIntArgs(line, 1, TK_DEFFILL);
}

// FILL x, y [, border colour] | FILLMODE mode
void CompileFill(LineCompiler& line) {
  if (line.AcceptGluedTail("MODE")) return CompileIntArgs(line, 1, TK_FILLMODE);
  CompileIntegers(line, 2);
  CompileOptionalInteger(line, TK_LIT_LONG_M1);
  line.Emit(TK_FILL);
}

// DRAW [TO] x, y {TO x, y} | DRAW commands ... | DRAWTEXT x1, y1, x2, y2, text, format
void CompileDraw(LineCompiler& line) {
  if (line.AcceptGluedTail("TEXT")) {
    return CompileStatement(line, {kInt, kInt, kInt, kInt, kString, kInt}, TK_DRAWTEXT);
  }
  if (StringFollows(line)) return CompileTurtleGroups(line);
  CompileIntArgs(line, 2, line.AcceptKeyword("TO") ? TK_DRAW_TO : TK_PLOT);
  while (line.AcceptKeyword("TO")) CompileIntArgs(line, 2, TK_DRAW_TO);
}

// CLS [colour]
ParseResult CompileCls(LineCompiler& line) {
  if (line.AtEnd()) {
    line.Emit(TK_LIT_LONG_M1);
  } else {
    CompileIntegerExpression(line);
  }
  return CompileNoArgStatement(line, TK_CLS);
}

// CLIP #window | CLIP OFF | CLIP OFFSET x, y | CLIP rectangle | CLIPCURSOR and the like
void CompileClip(LineCompiler& line) {
  const auto start = line.Here();
  if (line.AcceptChar('#')) return CompileIntArgs(line, 1, TK_CLIP_WINDOW_1);
  line.Restore(start);
  line.DropBlank();
  if (TryClipCompound(line)) return;
  line.Restore(start);
  if (line.AcceptKeywordTail("OFF") && line.AtEnd()) return line.Emit(TK_CLIP_WINDOW);
  line.Restore(start);
  if (line.AcceptKeyword("OFFSET")) return CompileIntArgs(line, 2, TK_SET_VIEWPORT_ORG);
  CompileClipRectangle(line);
}

// DRAGBOX x, y, width, height, [4 limits,] x target, y target
void CompileDragBox(LineCompiler& line) {
  CompileIntegers(line, 4);
  const auto afterBox = line.Here();
  line.AcceptCommaOrInsert();
  CompileIntegers(line, 2);
  if (line.AcceptFurtherArgument()) {
    CompileIntegers(line, 2);
  } else {
    line.Restore(afterBox);
    line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0, TK_LIT_LONG_0, TK_LIT_LONG_0);
  }
  line.Emit(TK_DRAGBOX);
  CompileResultTargets(line, 2);
}

}  // namespace zem::compiler

/*
 * Describes in three layers which token sequences become runs. The OneOf sets name tokens that can
 * take the same place, the rows of kPatterns string such places together, and kFusedRuns expands
 * the rows into single runs at compile time. Sets are built from other sets, so a token added to a
 * small one also widens each larger set and each row that uses it, and multiplies the number of
 * runs. A set has to be declared before the sets and rows that name it.
 */
#pragma once

// The runs of tokens that the run loop executes back to back under one dispatch. They are numbered
// on from the last token. Each is made of the tokens' own handlers, so a row changes nothing but
// speed; every token in it needs an inline handler.
//
// The rows follow the shapes that the optimiser leaves, not particular programs: operands with
// their operator, a value with its store, a comparison with its branch.

#include "common/run_pattern.h"

namespace zem::fusion {

// Operands.
inline constexpr OneOf kLong = {TK_VAR_LONG_PUSH, TK_LOCAL_LONG_PUSH};
// Separate from kLong, so that a row such as {kWord, kWord, kTableElement} can leave out the mixed
// pairs.
inline constexpr OneOf kWord = {TK_VAR_WORD_PUSH, TK_LOCAL_WORD_PUSH};
// Four tokens, so two places in a row name 4 * 4 = 16 sequences and three would name 64. Three
// places of kLong, with its two tokens, name 8.
inline constexpr OneOf kInteger = {kLong, kWord};
inline constexpr OneOf kFloat = {TK_VAR_FLOAT_PUSH, TK_LOCAL_FLOAT_PUSH};
inline constexpr OneOf kString = {TK_VAR_STR_PUSH, TK_LOCAL_STR_PUSH};
// TK_LIT_LONG and TK_LIT_LONG_M1 are not in here; the rows that want them name them.
inline constexpr OneOf kLiteral = {TK_LIT_LONG_0, TK_LIT_LONG_1, TK_LIT_LONG_2, TK_LIT_WORD};
inline constexpr OneOf kFloatLiteral = {TK_LIT_DOUBLE, TK_LIT_DOUBLE_HI};
inline constexpr OneOf kIntegerElement = {TK_ARR_LONG_READ, TK_ARR_WORD_READ, TK_ARR_BYTE_READ,
                                          TK_ARR_BOOL_READ};
// Nine tokens, for reading elements and for referring to them. A row that can use only some of
// them names these one by one, as the swaps do.
inline constexpr OneOf kElement = {kIntegerElement, TK_ARR_FLOAT_READ, TK_ARR_LONG_REF,
                                   TK_ARR_FLOAT_REF, TK_ARR_STR_REF};
// Has no Boolean and no reference token, unlike kElement, so a row that should cover both kinds of
// element lists both sets.
inline constexpr OneOf kTableElement = {TK_ARR_FLOAT_READ_N, TK_ARR_LONG_READ_N, TK_ARR_WORD_READ_N,
                                        TK_ARR_BYTE_READ_N};

// Operators.
inline constexpr OneOf kSum = {TK_ADD_DOUBLE, TK_SUB_DOUBLE};
// Four tokens that take two operands. A row with one operand in front of them, such as {kFloat,
// kFloatOperator, kFloatResult}, finds the other on the stack, where earlier tokens left it.
inline constexpr OneOf kFloatOperator = {kSum, TK_MUL_DOUBLE, TK_DIV_DOUBLE};
// These need just one operand on the stack, as the other is a constant or part of the token. That
// is why {kFloat, kFloatStep, kFloatStore} is complete where a kFloatOperator needs two kFloat
// before it.
inline constexpr OneOf kFloatStep = {TK_ADD_DOUBLE_CONST, TK_MUL_DOUBLE_CONST, TK_DIV_DOUBLE_CONST,
                                     TK_DOUBLE_PLUS_ONE,  TK_DOUBLE_MINUS_ONE, TK_MUL2_DOUBLE,
                                     TK_DIV2_DOUBLE,      TK_SQUARE,           TK_SQR};
inline constexpr OneOf kLongOperator = {TK_ADD_LONG, TK_SUB_LONG, TK_MUL_LONG};
// Holds division and remainder as well, so a row that means all the two-operand tokens for longs
// has to list both this and kLongOperator.
inline constexpr OneOf kBitOperator = {TK_AND, TK_OR, TK_XOR, TK_DIV_LONG, TK_MOD_LONG};
// A subset of kLongStep with a name of its own, for rows with an index like i%+1 or i%-1 in front
// of an element.
inline constexpr OneOf kNeighbour = {TK_SUCC, TK_PRED};
inline constexpr OneOf kLongStep = {kNeighbour,          TK_ADD_LONG_CONST16, TK_SUB_LONG_CONST16,
                                    TK_MUL_LONG_CONST16, TK_DIV_LONG_CONST16, TK_MUL2_LONG,
                                    TK_DIV2_LONG,        TK_SHL_CONST,        TK_SHR_CONST,
                                    TK_AND_CONST};
// The same tokens as in kBitOperator, here between two conditions. In the rows for whole
// conditions TK_BOOL_LONG follows them before the branch.
inline constexpr OneOf kConnective = {TK_AND, TK_OR};

// Conditions.
inline constexpr OneOf kLongComparison = {TK_EQ_LONG, TK_NE_LONG, TK_LT_LONG,
                                          TK_LE_LONG, TK_GT_LONG, TK_GE_LONG};
// Each of these tests a single value against a constant or zero, so one operand stands before it
// in a row; kLongComparison takes two. For IF a%>0 the row {kInteger, kLongTest, TK_IF} fits, for
// IF a%>b% the row {kLong, kLong, kLongComparison, ...}.
inline constexpr OneOf kLongTest = {TK_EQ_LONG_CONST, TK_NE_LONG_CONST, TK_LT_LONG_CONST,
                                    TK_LE_LONG_CONST, TK_GT_LONG_CONST, TK_GE_LONG_CONST,
                                    TK_EQ0_LONG,      TK_BOOL_LONG,     TK_GT0_LONG,
                                    TK_GE0_LONG,      TK_LT0_LONG};
inline constexpr OneOf kFloatComparison = {TK_EQ_DOUBLE, TK_NE_DOUBLE, TK_LT_DOUBLE,
                                           TK_LE_DOUBLE, TK_GT_DOUBLE, TK_GE_DOUBLE};
// The counterpart of kLongTest with ten tokens instead of eleven: there is none here for "at least
// zero".
inline constexpr OneOf kFloatTest = {TK_EQ_DOUBLE_CONST, TK_NE_DOUBLE_CONST, TK_LT_DOUBLE_CONST,
                                     TK_LE_DOUBLE_CONST, TK_GT_DOUBLE_CONST, TK_GE_DOUBLE_CONST,
                                     TK_EQ0_DOUBLE,      TK_TRUTH,           TK_GT0_DOUBLE,
                                     TK_LT0_DOUBLE};
// Apart from the other comparisons, because the rows with a string literal before the comparison
// take only these two.
inline constexpr OneOf kStringEquality = {TK_EQ_STR, TK_NE_STR};
inline constexpr OneOf kStringComparison = {kStringEquality, TK_LT_STR, TK_LE_STR, TK_GT_STR,
                                            TK_GE_STR};
// 6 + 11 + 6 + 10 = 33 tokens. Followed by TK_IF or one of the two kExit tokens, they name 99
// sequences from a single row. String comparisons are not among them and have rows of their own.
inline constexpr OneOf kCondition = {kLongComparison, kLongTest, kFloatComparison, kFloatTest};

/// Behind the first place of a run, TK_IF stands for all of these: they have the same handler.
inline constexpr OneOf kLikeIf = {TK_IF, TK_ELSEIF_TEST, TK_LOOP_TEST, TK_UNTIL};
// TK_IF does not stand for these two, so a row that may end in an exit has to name them beside it.
inline constexpr OneOf kExit = {TK_EXIT_IF, TK_EXIT_IF_FRAME};

// What a statement ends in.
inline constexpr OneOf kLongStore = {TK_VAR_LONG_STORE, TK_LOCAL_LONG_STORE};
// Wider than kLongStore by the tokens that add to a variable and the one that writes an element.
// Long rows use the smaller set, which keeps their number of sequences down.
inline constexpr OneOf kLongResult = {kLongStore, TK_VAR_LONG_ADD, TK_LOCAL_LONG_ADD,
                                      TK_ARR_LONG_WRITE};
inline constexpr OneOf kWordStore = {TK_VAR_WORD_STORE, TK_LOCAL_WORD_STORE};
inline constexpr OneOf kFloatStore = {TK_VAR_FLOAT_STORE, TK_LOCAL_FLOAT_STORE};
inline constexpr OneOf kFloatResult = {kFloatStore, TK_VAR_FLOAT_ADD, TK_LOCAL_FLOAT_ADD,
                                       TK_ARR_FLOAT_WRITE};
// Shares TK_ARR_LONG_WRITE with kLongResult.
inline constexpr OneOf kIntegerWrite = {TK_ARR_LONG_WRITE, TK_ARR_WORD_WRITE, TK_ARR_BYTE_WRITE,
                                        TK_ARR_BOOL_WRITE};
// Statements that are complete in one token, so a row can go straight from them to TK_LINE or
// TK_ENDIF.
inline constexpr OneOf kCount = {TK_VAR_LONG_INC, TK_LOCAL_LONG_INC, TK_VAR_LONG_DEC,
                                 TK_LOCAL_LONG_DEC};
// In the rows these come behind TK_LINE, joining the last statement of a loop's body to its end.
inline constexpr OneOf kNext = {TK_NEXT_LONG, TK_NEXT_LONG_LOCAL, TK_NEXT_FLOAT,
                                TK_NEXT_FLOAT_LOCAL};

// Calls.
inline constexpr OneOf kCall = {TK_GOSUB, TK_FN};
// In the rows TK_LIT_LONG_1 follows each of these, TK_LIT_LONG_0 follows a kFloatAddress, and
// TK_LIT_LONG_M1 follows a double passed by value. A new row for a call has to keep these pairs
// together.
inline constexpr OneOf kLongAddress = {TK_VAR_LONG_ADDR, TK_LOCAL_LONG_ADDR};
inline constexpr OneOf kFloatAddress = {TK_VAR_FLOAT_ADDR, TK_LOCAL_FLOAT_ADDR};
// The row of two covers each mix of long and double: 2 * 2 = 4 sequences.
inline constexpr OneOf kParameter = {TK_PARAM_LONG, TK_PARAM_FLOAT};
inline constexpr OneOf kLocal = {TK_LOCAL_DECL_LONG, TK_LOCAL_DECL_FLOAT};

/// Frequent tokens that never end a line.
inline constexpr OneOf kInsideStatement = {
    kInteger,       kFloat,         kString,       kLiteral,      kFloatLiteral,    kElement,
    kTableElement,  kFloatOperator, kFloatStep,    kLongOperator, kBitOperator,     kLongStep,
    kCondition,     kLongAddress,   kFloatAddress, TK_CVT_LONG,   TK_CVT_DOUBLE,    TK_MOD_DOUBLE,
    TK_LIT_LONG_M1, TK_LINE,        TK_LIT_STR,    TK_MID_STR,    kStringComparison};

// A row lists its places in the order of execution, and inner braces give the alternatives for one
// place. {kLong, kLong, kLongOperator, {kLongStore, TK_CVT_DOUBLE}} names 2 * 2 * 3 * 3 = 36
// sequences; for c%=a%+b% with global variables it is TK_VAR_LONG_PUSH twice, TK_ADD_LONG and
// TK_VAR_LONG_STORE. The longest rows have seven places, and there narrow sets matter: four kFloat
// and one kSum already make 32. Many rows extend a shorter one, so part of a long shape is still
// covered where the whole does not occur.
inline constexpr Pattern kPatterns[] = {
    // Integer expressions.
    {kInteger, kInteger},
    {kLong, kLong, kLong},
    {kInteger, {kLongOperator, kBitOperator, kLongStep, TK_CVT_DOUBLE}},
    {kLong, kLong, {kLongOperator, kBitOperator, kNeighbour}},
    {kLong, kLong, kLongOperator, {kLongStore, TK_CVT_DOUBLE}},
    {kLong, kLongStep, kLongStore},
    {kLong, kLongOperator, kLongStore},
    {{kLongOperator, kBitOperator, kLongStep}, {kLongResult, TK_CVT_DOUBLE}},
    {kLongOperator, {kLongOperator, kLongStep, kWordStore}},
    {kInteger, {kLongResult, kIntegerWrite}},
    {kLong, kLong, kIntegerWrite},
    {kLong, kLiteral, kIntegerWrite},
    {kLiteral, {kInteger, kIntegerWrite, TK_MOD_LONG, TK_ARR_LONG_WRITE_N, TK_ARR_WORD_WRITE_N}},
    {{TK_LIT_LONG, TK_LIT_WORD},
     {TK_VAR_LONG_ADD, TK_LOCAL_LONG_ADD, TK_VAR_LONG_AND, TK_LOCAL_LONG_AND}},
    {{kLongOperator, kNeighbour, TK_CVT_LONG}, TK_ARR_LONG_WRITE_N},

    // Elements.
    {kInteger, kElement},
    {kLiteral, {TK_ARR_LONG_READ, TK_ARR_FLOAT_READ}},
    {kLong, kNeighbour, kElement},
    {kLong, kLong, kElement},
    {kLong, kLong, kTableElement},
    {kWord, kWord, kTableElement},
    {{kLongOperator, kNeighbour}, {kElement, kTableElement}},
    {kInteger, kTableElement},
    {kInteger, kNeighbour, kTableElement},
    {kLong, kNeighbour, kLong},
    {kWord, kNeighbour, kWord},
    {kLong, kLong, kNeighbour, kElement},
    {kLong, kLong, {TK_ADD_LONG, TK_SUB_LONG}, kElement},
    {{kIntegerElement, kTableElement}, {TK_ADD_LONG, TK_CVT_DOUBLE, kLongStore}},
    {kLong, TK_ARR_LONG_READ, kLong, TK_ARR_LONG_READ},
    {kLong, TK_ARR_FLOAT_READ, kLong, TK_ARR_FLOAT_READ, kFloatOperator},
    {kLong, TK_ARR_FLOAT_READ, kFloatOperator, kFloatResult},
    {kFloat, kLong, TK_ARR_FLOAT_READ, TK_MUL_DOUBLE},
    {kLong, kLong, TK_ARR_FLOAT_READ_N, TK_MUL_DOUBLE, kFloatResult},
    {kLong, kIntegerElement, {kLongResult, TK_ADD_LONG, TK_CVT_DOUBLE}},
    {kLong, kLong, TK_ARR_LONG_READ, TK_ARR_LONG_WRITE},
    {kLong, TK_ARR_FLOAT_READ, {kFloatOperator, kFloatStore, TK_ARR_FLOAT_WRITE}},
    {kLong, kLong, TK_ARR_FLOAT_READ_N, kFloatOperator},
    {kLong, TK_ARR_LONG_REF, TK_REF_LONG_SWAP},
    {kLong, TK_ARR_FLOAT_REF, TK_REF_FLOAT_SWAP},
    {kFloat, TK_CVT_LONG},
    {kFloat, TK_CVT_LONG, {kElement, kTableElement}},
    {kFloat, TK_CVT_LONG, TK_ARR_FLOAT_READ, {kFloatOperator, kFloatResult}},
    {kFloat, {TK_DOUBLE_PLUS_ONE, TK_DOUBLE_MINUS_ONE}, TK_CVT_LONG},
    {kFloat, {TK_DOUBLE_PLUS_ONE, TK_DOUBLE_MINUS_ONE}, TK_CVT_LONG, TK_ARR_FLOAT_READ},
    {kFloat, TK_CVT_LONG, kFloat, TK_CVT_LONG, TK_ARR_FLOAT_READ_N},
    {TK_CVT_LONG, {kElement, kLongResult, kWordStore, TK_AND_CONST}},

    // Floating-point expressions.
    {kFloat, {kFloat, kFloatOperator, kFloatStep, kFloatResult}},
    {kFloat, kFloat, kFloatOperator},
    {kFloat, kFloat, kFloatOperator, kFloatStore},
    {kFloat, kFloat, TK_MUL_DOUBLE, kSum},
    {kFloat, kFloatOperator, kFloatResult},
    {kFloat, kFloatOperator, kSum},
    {kFloat, TK_MUL_DOUBLE, kSum, kFloatResult},
    {kFloat, kFloatStep, kFloatStore},
    {{kFloatOperator, kFloatStep}, {kFloatResult, kSum, TK_CVT_LONG}},
    {{kSum, TK_MUL_DOUBLE}, {TK_ARR_FLOAT_WRITE_N, TK_VAR_FLOAT_SUB, TK_LOCAL_FLOAT_SUB}},
    {TK_CVT_DOUBLE, {kFloatOperator, kFloatStep, kFloatResult, TK_MOD_DOUBLE}},
    {kLong, TK_CVT_DOUBLE, {kFloatOperator, kFloatStep}},
    {kLong, TK_CVT_DOUBLE, TK_MUL_DOUBLE_CONST, {TK_ADD_DOUBLE_CONST, TK_DOUBLE_PLUS_ONE}},
    {{kFloatOperator, kFloatStep, TK_INT}, TK_CVT_LONG, kLongStore},
    {kFloat, kFloat, TK_MUL_DOUBLE, {kFloatStep, TK_MUL_DOUBLE}},
    {kFloat, kFloat, TK_MUL_DOUBLE, kFloat, kFloat, TK_MUL_DOUBLE, kSum},
    {kFloat, {TK_MUL2_DOUBLE, TK_MUL_DOUBLE_CONST}, kFloat, kFloatOperator},
    {kFloatLiteral, {TK_IDIV_DOUBLE, kFloat}},

    // MOD works on doubles, but mostly for the sake of whole numbers.
    {kFloatLiteral, TK_MOD_DOUBLE},
    {kFloatLiteral, TK_MOD_DOUBLE, TK_CVT_LONG, kLongStore},
    {TK_CVT_DOUBLE, kFloatLiteral, TK_MOD_DOUBLE},
    {{kFloatLiteral, kFloat}, TK_MOD_DOUBLE, TK_EQ0_DOUBLE, TK_IF},
    {kLong, TK_CVT_DOUBLE, TK_MOD_DOUBLE},
    {kLong, TK_CVT_DOUBLE, kFloatLiteral, TK_MOD_DOUBLE},
    {kLong, TK_CVT_DOUBLE, kFloatLiteral, TK_MOD_DOUBLE, TK_EQ0_DOUBLE, TK_IF},
    {kLong, TK_CVT_DOUBLE, kLong, TK_CVT_DOUBLE, TK_MOD_DOUBLE, TK_EQ0_DOUBLE, TK_IF},
    {kLong, TK_CVT_DOUBLE, kLong, TK_CVT_DOUBLE, TK_MOD_DOUBLE, TK_CVT_LONG, kLongStore},

    // Branches.
    {kCondition, {TK_IF, kExit}},
    {kCondition, kConnective},
    {kCondition, kConnective, TK_BOOL_LONG, TK_IF},
    {kConnective, TK_BOOL_LONG, {TK_IF, kExit}},
    {kInteger, kLongTest, TK_IF},
    {kInteger, kLongComparison, TK_IF},
    {kInteger, {kLongTest, kLongComparison}},
    {kFloat, kFloatTest},
    {kLong, kLong, kLongComparison},
    {kLong, kLong, kLongComparison, {TK_IF, TK_EXIT_IF}},
    {kIntegerElement, {TK_EQ0_LONG, TK_EQ_LONG_CONST}},
    {kLong, TK_ARR_LONG_READ, kLong, kLongComparison, TK_IF},
    {kLong, TK_ARR_FLOAT_READ, kFloatComparison, TK_IF},
    {kLong, kIntegerElement, {TK_EQ0_LONG, TK_BOOL_LONG, TK_EQ_LONG_CONST}, TK_IF},
    {kLong, TK_ARR_LONG_READ, kLongComparison, TK_IF},
    {kFloat, {kFloatComparison, kFloatTest}, TK_IF},
    {kFloat, kFloat, kFloatComparison, TK_IF},
    {{TK_VAR_BOOL_PUSH, TK_LOCAL_BOOL_PUSH}, TK_BOOL_LONG, TK_IF},

    // The ends of blocks.
    {kCount, TK_ENDIF},
    {kCount, TK_LINE, {kCount, TK_WEND, TK_LOOP, TK_ENDIF}},
    {TK_ENDIF, TK_LINE, {kNext, TK_WEND, TK_LOOP, TK_ENDIF, TK_RETURN}},
    {{kLongStore, kFloatStore, kIntegerWrite}, TK_ENDIF},
    {{kFloatResult, kIntegerWrite}, TK_LINE, kNext},
    {{kLongStore, kFloatStore, TK_VAR_LONG_COPY, TK_LOCAL_LONG_COPY},
     TK_LINE,
     {TK_WEND, TK_LOOP, TK_ELSE}},

    // Calls and returns.
    {kLongAddress, TK_LIT_LONG_1},
    {kLongAddress, TK_LIT_LONG_1, kCall},
    {kLongAddress, TK_LIT_LONG_1, kLongAddress, TK_LIT_LONG_1},
    {kFloatAddress, TK_LIT_LONG_0},
    {kFloatAddress, TK_LIT_LONG_0, kCall},
    {TK_LIT_LONG_M1, kCall},
    {TK_CVT_DOUBLE, TK_LIT_LONG_M1},
    {TK_CVT_DOUBLE, TK_LIT_LONG_M1, kCall},
    {kLong, kNeighbour, TK_CVT_DOUBLE, TK_LIT_LONG_M1},
    {kLong, kNeighbour, TK_CVT_DOUBLE, TK_LIT_LONG_M1, kCall},
    {TK_ADD_DOUBLE_CONST, TK_LIT_LONG_M1, kCall},
    {kLongAddress, TK_LIT_LONG_1, kLongAddress, TK_LIT_LONG_1, kCall},
    {kLong, TK_CVT_DOUBLE, TK_ADD_DOUBLE_CONST, TK_LIT_LONG_M1, kCall},
    {kFloat, {TK_DOUBLE_MINUS_ONE, TK_DOUBLE_PLUS_ONE, TK_ADD_DOUBLE_CONST}, TK_LIT_LONG_M1, kCall},
    {kParameter, kParameter},
    {kLocal, kLocal},
    {{kFloatOperator, kFloat, kFloatLiteral, TK_CVT_DOUBLE}, TK_RETURN_VALUE},
    {kLong, TK_CVT_DOUBLE, TK_RETURN_VALUE},

    // Strings.
    {kString, {kString, kLong, TK_LEN}},
    {kString, kLong, TK_LIT_LONG_1},
    {kString, kLong, TK_LIT_LONG_1, TK_MID_STR},
    {{TK_LIT_STR, kString}, {TK_EQ_STR, TK_NE_STR}},
    {{TK_EQ_STR, TK_NE_STR, TK_LT_STR, TK_GT_STR}, TK_BOOL_LONG, TK_IF},
    {kString, kLong, TK_LIT_LONG_1, TK_MID_STR},
    {kString, TK_LIT_STR, kStringEquality},
    {TK_LIT_STR, kStringEquality},
    {kStringComparison, TK_IF},
};

// The table is gone through twice during compilation: CountRuns gives the number of runs, which
// has to be known as a template argument, and ListRuns then fills in that many. A new row
// therefore needs no count to be changed here.
inline constexpr auto kFusedRuns = ListRuns<CountRuns(kPatterns)>(kPatterns);

}  // namespace zem::fusion

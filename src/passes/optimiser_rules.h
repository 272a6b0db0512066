#pragma once

// The optimiser's rules, by the token that the walk has reached. Each tries its patterns in order
// and applies the first that fits. Program files hold the result, so neither a pattern nor the
// order may change. A fold that could fail is left to the run, which then raises the error.

#include "passes/line_code.h"

namespace zem::passes {

// conversion_rules.cpp: double arithmetic on converted integers becomes integer arithmetic.
Step RewriteConversion(LineCode& line, const Token& conversion);

// double_rules.cpp
Step RewriteDoubleLiteral(LineCode& line, const Token& literal);
Step RewriteDoubleOperator(LineCode& line, const Token& token);

// long_rules.cpp
Step RewriteLongLiteral(LineCode& line, const Token& literal);
Step RewriteLongOperator(LineCode& line, const Token& token);

// variable_rules.cpp: reading, changing and storing one variable becomes one token.
Step RewriteVariablePush(LineCode& line, const Token& push);

// string_rules.cpp
Step RewriteStringLiteral(LineCode& line, const Token& literal);
Step RewritePrintedFunction(LineCode& line, const Token& function);

// short_forms.cpp: the last pass, after which no other rule would know a constant.
Step ShortenConstant(LineCode& line, const Token& token);

}  // namespace zem::passes

#include "compiler/tokenize_line.h"

#include "compiler/calls.h"
#include "compiler/command_keywords.h"
#include "compiler/name_resolution.h"
#include "compiler/name_table.h"
#include "compiler/statements/assignments.h"
#include "compiler/statements/jumps.h"
#include "passes/optimiser.h"
#include "platform/base/text_scanning.h"

namespace zem {

CompilerSwitches gCompilerSwitches;

namespace compiler {
namespace {

/// The ways to read a statement, in the order in which they are tried.
constexpr ParseResult (*kReadings[])(LineCompiler&) = {
    DispatchCommandKeyword,
    CompileProcedureCall,
    CompileAssignmentList,
    CompileLabel,
};

/// Consumes nothing if no reading fits, which is right for an empty line.
void CompileOneStatement(LineCompiler& line) {
  if (line.AtEnd()) return;
  const auto start = line.Here();
  for (const auto reading : kReadings) {
    if (reading(line) == ParseResult::Compiled || line.Failed()) return;
    line.Restore(start);
  }
}

// statement | IF condition THEN statement
void CompileWholeLine(LineCompiler& line) {
  CompileOneStatement(line);
  if (line.inThenPart) {
    CompileOneStatement(line);
    line.Emit(TK_ENDIF);
    line.kind = LineKind::Ordinary;
  }
  if (!line.AtEnd()) line.SyntaxError();
  while (line.Text().ends_with(' ')) line.DropBlank();
  if (line.Text().size() > kMaxTextLength || line.Code().size() >= kMaxCodeWords) {
    line.SyntaxError();
  }
}

void Optimise(std::vector<uint16_t>& code) {
  code.push_back(TK_END);
  code.resize(OptimizeLineCode(code));
  code.pop_back();
}

/// The source has no blanks at its ends.
TokenizeResult TokenizeTrimmedLine(std::string_view source) {
  if (source.size() > kMaxSourceLength) return {std::nullopt, kMaxSourceLength};
  LineCompiler line(source, gCompilerSwitches.skipComments);
  CompileWholeLine(line);
  if (line.Failed()) return {std::nullopt, line.Farthest()};

  CompiledLine compiled{.code = std::move(line.Code()),
                        .text = std::string(line.Text()),
                        .kind = line.kind,
                        .callsProcedure = line.callsProcedure,
                        .isHeader = line.isHeader};
  if (!ResolveNames(compiled, line.NameOffsetBias())) return {std::nullopt, source.size()};
  if (!gCompilerSwitches.optimizerOff) Optimise(compiled.code);
  return {std::move(compiled), 0, line.EndsInComment()};
}

}  // namespace
}  // namespace compiler

TokenizeResult TokenizeLine(std::string_view source) {
  source = WithoutTrailingBlanks(source.substr(0, source.find('\0')));
  const size_t indentation = source.empty() ? 0 : source.find_first_not_of(' ');

  const DefTypeTable defTypesBefore = gDefTypes;
  TokenizeResult result = compiler::TokenizeTrimmedLine(source.substr(indentation));
  if (!result.line) {
    gDefTypes = defTypesBefore;
    result.errorColumn += indentation;
  }
  return result;
}

}  // namespace zem

/*
 * Sizes the value arrays to the name tables and checks the blocks' structure ahead of a run.
 * TestProgram sizes first, clears the old run-time entries, and then gives the blocks' passes one
 * shared DATA tail.
 */
#include "program/preparation.h"

#include "common/frames.h"
#include "compiler/name_table.h"
#include "passes/structure_pass.h"
#include "program/program_store.h"

namespace zem {

void SizeVariableStore() {
  for (const NameClass nameClass : kNameClasses) {
    ResizeValueArray(nameClass, NameTableOf(nameClass).Count());
  }
  ForEachElement(NameClass::String, [](FarAddress variable) {
    if (ReadFar<FarAddress>(variable) == 0) WriteFar<FarAddress>(variable, gEmptyString);
  });
}

FarAddress MainProgramAddress() {
  return ProgramBlocks().front().CodeAddress();
}

StructureResult TestProgram() {
  SizeVariableStore();
  ClearRunTimeEntries();
  // Cleared first, so that the early return on an error leaves it false.
  gProgramPrepared = false;

  FarAddress dataTail = gDataChain;
  for (ProgramBlock& block : ProgramBlocks()) {
    // A main program without lines has no code, but the procedures behind it do.
    if (!block.HasTokenStream()) continue;
    const StructureResult result = CheckProgramStructure(block.TerminatedCode(), dataTail);
    if (result.Failed()) return result;
  }
  gProgramPrepared = true;
  return {};
}

}  // namespace zem

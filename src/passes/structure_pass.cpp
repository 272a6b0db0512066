#include "passes/structure_pass.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/frames.h"
#include "common/token.h"
#include "passes/local_frame.h"

namespace zem {
namespace {

using enum StructureError;
using passes::LocalFrame;

/// The index of a word in the block's code.
using Place = size_t;

constexpr size_t kMaxNesting = 1249;
constexpr int kArrayParameterCellBytes = PayloadBytes(FrameType::ArrayBinding) + sizeof(FrameType);
constexpr int kWriteBackAddressBytes = sizeof(FarAddress);

// The operands of FOR and NEXT, and of the head of a procedure, function or DEFFN.
constexpr Place kCounterOperand = 0;
constexpr Place kLoopJumpOperand = 2;
constexpr Place kLoopOperandCount = 3;
constexpr Place kHeaderOperandCount = 3;

/// The six tokens of one type of counter: FOR, with STEP, with DOWNTO, then the NEXT of each.
struct ForFamily {
  static constexpr int kForms = 3;

  TokenId first;
  int frameBytes;
  int stepFrameBytes;

  bool HasFor(TokenId token) const { return token >= first && token < first + kForms; }
  bool HasNext(TokenId token) const {
    return token >= first + kForms && token < first + 2 * kForms;
  }
  int FrameBytesOf(TokenId token) const { return token == first + 1 ? stepFrameBytes : frameBytes; }
};

constexpr ForFamily kForFamilies[] = {
    {TK_FOR_LONG, 6, 10},
    {TK_FOR_WORD, 4, 6},
    {TK_FOR_BYTE, 4, 4},
    {TK_FOR_FLOAT, 10, 18},
};

bool IsOneOf(TokenId token, std::initializer_list<TokenId> tokens) {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

bool IsPlainLoop(TokenId token) {
  return IsOneOf(token, {TK_WHILE, TK_DO, TK_REPEAT, TK_LOOP_TEST});
}

bool IsIfBranch(TokenId token) {
  return IsOneOf(token, {TK_IF, TK_ELSEIF_TEST, TK_ELSE});
}

bool IsCaseBranch(TokenId token) {
  return IsOneOf(token, {TK_CASE, TK_CASE_BODY, TK_DEFAULT});
}

/// The value, padded to a word, and the type word above it.
int CellBytes(NameClass scalar) {
  return std::max<int>(ElementBytes(scalar), sizeof(uint16_t)) + sizeof(FrameType);
}

StructureError ErrorForOpen(TokenId token) {
  if (IsForToken(token)) return ForWithoutNext;
  if (IsCaseBranch(token)) return EndSelectMissing;
  switch (token) {
    case TK_IF:
      return IfUnmatched;
    case TK_ELSE:
      return ElseUnmatched;
    case TK_WHILE:
    case TK_LOOP_TEST:
      return WhileUnmatched;
    case TK_REPEAT:
      return RepeatUnmatched;
    case TK_PROCEDURE:
      return ProcedureUnmatched;
    case TK_FUNCTION:
    case TK_FUNCTION_STR:
      return FunctionUnmatched;
    default:
      return General;
  }
}

/// A structure whose closer is still to come.
struct OpenStructure {
  TokenId token;                  ///< the opener, or the last token that continued it
  Place place;                    ///< just behind that token's word
  Place body;                     ///< behind the opener's operands
  std::vector<Place> exits = {};  ///< the jump operands that lead to the structure's end
};

/// One walk over one block. An error is thrown as a StructureResult.
class StructurePass {
 public:
  StructurePass(std::span<uint16_t> code, FarAddress& dataTail)
      : code_(code), dataTail_(dataTail) {}

  void Run() {
    do {
      TakeToken();
      Act();
    } while (token_ != TK_END);
  }

 private:
  void TakeToken() {
    const Place start = next_;
    const size_t length = TokenLength(code_.subspan(start));
    operands_ = start + 1;
    // Only a program that has POKEd into its own code gets here.
    if (length == 0) Fail(General);
    next_ = start + length;
    token_ = TokenOfWord(code_[start]);
    if (const TokenId global = InfoOf(token_).globalTwin; global != TK_END) token_ = global;
    Rewrite(token_);
  }

  void Act() {
    switch (token_) {
      case TK_END:
        return RequireNothingOpen();

      case TK_WHILE:
      case TK_DO:
      case TK_REPEAT:
      case TK_IF:
      case TK_SELECT:
        return Open();

      case TK_LOOP_TEST:
        return LoopTest();
      case TK_WEND:
        return CloseLoop(WhileUnmatched);
      case TK_LOOP:
        return CloseLoop(General);
      case TK_UNTIL:
        return CloseLoop(RepeatUnmatched);
      case TK_EXIT_IF:
      case TK_EXIT_IF_FRAME:
        return ExitIf();

      case TK_ELSE:
      case TK_ELSEIF_JUMP:
        return Else();
      case TK_ELSEIF_TEST:
        return ContinueAfter(TK_ELSE, IfUnmatched);
      case TK_ENDIF:
        return EndIf();

      case TK_CASE:
        return Case(next_);
      case TK_DEFAULT:
        return Case(TokenPlace());
      case TK_CASE_BODY:
        return ContinueAfter(TK_CASE, SelectMissing);
      case TK_ENDSELECT:
        return EndSelect();

      case TK_PROCEDURE:
      case TK_FUNCTION:
      case TK_FUNCTION_STR:
        return OpenProcedure();
      case TK_RETURN:
        return Return();
      case TK_ENDFUNC:
        return EndFunction();
      case TK_DEFFN:
      case TK_DEFFN_STR:
        return OpenDefFn();
      case TK_RETURN_VALUE:
        return ReturnValue(TK_DEFFN, TK_FUNCTION);
      case TK_RETURN_STR:
        return ReturnValue(TK_DEFFN_STR, TK_FUNCTION_STR);

      case TK_LOCAL_DECL_FLOAT:
      case TK_LOCAL_DECL_LONG:
      case TK_LOCAL_DECL_BOOL:
      case TK_LOCAL_DECL_WORD:
      case TK_LOCAL_DECL_BYTE:
      case TK_LOCAL_DECL_STR:
        return Local();
      case TK_PARAM_ARRAY:
        return ArrayParameter();

      case TK_LABEL:
        return Label();
      case TK_DATA:
        return Data();
      default:
        return ActOnFamily();
    }
  }

  void ActOnFamily() {
    if (IsParameterToken(token_)) {
      return DeclareVariable(token_ >= TK_PARAM_VAR_FLOAT ? kWriteBackAddressBytes : 0);
    }
    if (InfoOf(token_).localTwin == TK_END) return;
    BindVariables();
    for (const ForFamily& family : kForFamilies) {
      if (family.HasFor(token_)) return For(family);
      if (family.HasNext(token_)) return Next(family);
    }
  }

  // The code.

  Place TokenPlace() const { return operands_ - 1; }
  FarAddress AddressOf(Place place) const { return FarAddressOf(code_.data() + place); }
  void Rewrite(TokenId token) { code_[TokenPlace()] = token; }
  void SetJump(Place operand, Place target) { code_[operand] = OffsetOf(AddressOf(target)); }
  NameClass ClassOfName() const { return InfoOf(token_).operandClass.names[0].nameClass; }
  FarAddress EntryOfName() const { return ElementAddress(ClassOfName(), code_[operands_]); }

  // Errors.

  [[noreturn]] void Fail(StructureError error) const {
    throw StructureResult{error, AddressOf(operands_)};
  }

  void RequireNothingOpen() const {
    if (open_.empty()) return;
    throw StructureResult{ErrorForOpen(open_.back().token), AddressOf(open_.back().place)};
  }

  /// A closer that does not fit blames the structure that is still open, if there is one.
  [[noreturn]] void FailUnmatched(StructureError withoutOpener) const {
    RequireNothingOpen();
    Fail(withoutOpener);
  }

  // The open structures.

  TokenId Innermost() const { return open_.empty() ? TK_END : open_.back().token; }

  void Open() {
    if (open_.size() == kMaxNesting) Fail(General);
    open_.push_back({token_, operands_, next_});
  }

  void Continue(TokenId token) {
    open_.back().token = token;
    open_.back().place = operands_;
  }

  void ContinueAfter(TokenId expected, StructureError otherwise) {
    if (Innermost() != expected) Fail(otherwise);
    Continue(token_);
  }

  /// Ends the branch before this token with a jump to the structure's end, and sends the test that
  /// guarded it to `target`.
  void StartBranch(TokenId token, Place target) {
    SetJump(open_.back().place, target);
    open_.back().exits.push_back(operands_);
    Continue(token);
  }

  void Close(Place end) {
    for (const Place exit : open_.back().exits) SetJump(exit, end);
    open_.pop_back();
  }

  // Loops.

  void LoopTest() {
    if (!IsPlainLoop(Innermost())) Fail(WhileUnmatched);
    open_.back().exits.push_back(operands_);
    Continue(token_);
  }

  /// Any of WEND, LOOP and UNTIL closes any of WHILE, DO and REPEAT.
  void CloseLoop(StructureError withoutOpener) {
    if (!IsPlainLoop(Innermost())) FailUnmatched(withoutOpener);
    SetJump(operands_, open_.back().body);
    Close(next_);
  }

  void ExitIf() {
    const auto loop = std::find_if(open_.rbegin(), open_.rend(), [](const OpenStructure& open) {
      return IsForToken(open.token) || IsPlainLoop(open.token);
    });
    if (loop == open_.rend()) Fail(ExitOutsideLoop);
    Rewrite(IsForToken(loop->token) ? TK_EXIT_IF_FRAME : TK_EXIT_IF);
    loop->exits.push_back(operands_);
  }

  void For(const ForFamily& family) {
    Open();
    open_.back().exits.push_back(operands_ + kLoopJumpOperand);
    frame_.EnterLoop(family.FrameBytesOf(token_));
    CheckFrameDepth();
  }

  void Next(const ForFamily& family) {
    if (!IsForToken(Innermost())) FailUnmatched(NextWithoutFor);
    const OpenStructure& loop = open_.back();
    if (!family.HasFor(loop.token)) Fail(WrongNext);
    if (code_[loop.place + kCounterOperand] != code_[operands_ + kCounterOperand]) Fail(WrongNext);

    // The local twins stand in the same order as the global tokens.
    Rewrite(static_cast<TokenId>(code_[loop.place - 1] + ForFamily::kForms));
    SetJump(operands_ + kLoopJumpOperand, loop.body);
    frame_.LeaveLoop(family.FrameBytesOf(loop.token));
    Close(operands_ + kLoopOperandCount);
  }

  // IF and SELECT.

  void Else() {
    if (!IsOneOf(Innermost(), {TK_IF, TK_ELSEIF_TEST})) Fail(IfUnmatched);
    StartBranch(TK_ELSE, next_);
  }

  void EndIf() {
    if (!IsIfBranch(Innermost())) FailUnmatched(ElseUnmatched);
    SetJump(open_.back().place, next_);
    Close(next_);
  }

  /// CASE or DEFAULT. `list` is where the scan of the CASE lists goes on.
  void Case(Place list) {
    if (!IsOneOf(Innermost(), {TK_SELECT, TK_CASE_BODY})) Fail(SelectMissing);
    StartBranch(token_, list);
  }

  void EndSelect() {
    if (!IsCaseBranch(Innermost())) Fail(SelectMissing);
    SetJump(open_.back().place, TokenPlace());
    Close(TokenPlace());
  }

  // Procedures and functions.

  void DefineBody() {
    if (ReadFar<ProcedureEntry>(EntryOfName()) != 0) Fail(Redefinition);
    WriteFar<ProcedureEntry>(EntryOfName(), AddressOf(next_));
  }

  void OpenProcedure() {
    DefineBody();
    RequireNothingOpen();
    Open();
    frame_ = {};
  }

  void CloseBody() {
    code_[open_.back().body - 1] = static_cast<uint16_t>(frame_.LocalAreaOffset());
    Close(next_);
  }

  void Return() {
    if (Innermost() != TK_PROCEDURE) FailUnmatched(ProcedureUnmatched);
    CloseBody();
  }

  void EndFunction() {
    if (!IsOneOf(Innermost(), {TK_FUNCTION, TK_FUNCTION_STR})) Fail(FunctionUnmatched);
    CloseBody();
  }

  /// A DEFFN has a frame of its own, and a TK_DEFFN_SKIP in front that jumps over it.
  void OpenDefFn() {
    DefineBody();
    const Place head = next_ - kHeaderOperandCount - 1;
    if (head < 2 || code_[head - 2] != TK_DEFFN_SKIP) Fail(General);
    Open();
    open_.back().exits.push_back(head - 1);
    enclosingFrame_ = std::exchange(frame_, {});
  }

  void ReturnValue(TokenId defFn, TokenId function) {
    if (Innermost() == defFn) {
      CloseBody();
      frame_ = std::exchange(enclosingFrame_, {});
    } else if (Outermost() != function) {
      Fail(ReturnOutsideFunction);
    }
  }

  TokenId Outermost() const { return open_.empty() ? TK_END : open_.front().token; }

  // Variables.

  void CheckFrameDepth() const {
    if (frame_.Depth() < INT16_MIN) Fail(General);
  }

  /// Gives the token's last operand a new cell.
  void AddCell(int bytes) {
    frame_.AddCell(bytes);
    CheckFrameDepth();
    code_[next_ - 1] = static_cast<uint16_t>(frame_.Depth());
  }

  void DeclareVariable(int extraBytes) {
    AddCell(CellBytes(ClassOfName()) + extraBytes);
    frame_.Bind(ClassOfName(), code_[operands_]);
  }

  void Local() {
    if (!IsOneOf(Outermost(), {TK_PROCEDURE, TK_FUNCTION, TK_FUNCTION_STR})) {
      Fail(LocalOutsideProcedure);
    }
    DeclareVariable(0);
  }

  void ArrayParameter() { AddCell(kArrayParameterCellBytes); }

  /// Writes the frame offsets, and takes the local twin if any of the variables is local.
  void BindVariables() {
    const TokenInfo& info = InfoOf(token_);
    for (const NameOperand& name : info.operandClass) {
      const Place element = operands_ + name.index;
      const int offset = frame_.FrameOffsetOf(name.nameClass, code_[element]);
      code_[element + 1] = static_cast<uint16_t>(offset);
      if (offset != 0) Rewrite(info.localTwin);
    }
  }

  // Labels and DATA.

  void Label() {
    if (ReadFar<LabelEntry>(EntryOfName()).target != 0) Fail(Redefinition);
    const auto loop = std::find_if(open_.rbegin(), open_.rend(), [](const OpenStructure& open) {
      return IsForToken(open.token);
    });
    const LabelEntry label = {
        .target = AddressOf(next_),
        .dataPosition = dataTail_,
        .frameOffset = static_cast<int16_t>(frame_.Depth()),
        .localAreaOffset = static_cast<int16_t>(frame_.LocalAreaOffset()),
        .runningBase = static_cast<int16_t>(frame_.RunningBase()),
        .loopBody = loop == open_.rend() ? uint16_t{0} : OffsetOf(AddressOf(loop->body)),
    };
    WriteFar<LabelEntry>(EntryOfName(), label);
  }

  void Data() {
    const FarAddress record = AddressOf(operands_);
    WriteFar<FarAddress>(dataTail_, record);
    WriteFar<FarAddress>(record, 0);
    dataTail_ = record;
  }

  std::span<uint16_t> code_;
  FarAddress& dataTail_;

  TokenId token_ = TK_END;  ///< the current token, in its global form
  Place operands_ = 0;
  Place next_ = 0;

  std::vector<OpenStructure> open_;
  LocalFrame frame_;
  LocalFrame enclosingFrame_;  ///< put aside while a DEFFN is bound
};

}  // namespace

void ClearRunTimeEntries() {
  ResizeFixedBlock(SelectorOf(gDataChain), sizeof(DataRecord));
  WriteFar<DataRecord>(gDataChain, {});
  for (const NameClass nameClass :
       {NameClass::Procedure, NameClass::Function, NameClass::StringFunction, NameClass::Label}) {
    ClearValueArray(nameClass);
  }
}

StructureResult CheckProgramStructure(std::span<uint16_t> code, FarAddress& dataTail) {
  try {
    StructurePass(code, dataTail).Run();
    return {};
  } catch (const StructureResult& failure) {
    return failure;
  }
}

}  // namespace zem

#include "ide/file_commands.h"

#include "ide/editing/marks.h"
#include "interpreter/program_lister.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/dos/paths.h"
#include "platform/user/desktop.h"
#include "program/exe_file.h"
#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/program_name.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "program/program_writer.h"
#include "winrt/file_selector.h"

namespace zem::ide {
namespace {

using Action = FileRequest::Action;

constexpr int kFewestLinesToSave = 2;

/// The store's file routines all work on gProgramName. This lends it to them for one command.
class BorrowedName {
 public:
  explicit BorrowedName(std::string name) : own_(std::exchange(gProgramName, std::move(name))) {}
  BorrowedName(const BorrowedName&) = delete;
  ~BorrowedName() { gProgramName = own_; }

  /// The program keeps the name that it has now.
  void Adopt() { own_ = gProgramName; }

 private:
  std::string own_;
};

/// Starts beside the program, and offers its name with that extension.
std::optional<FileChoice> ChooseFile(Editor& editor, Action action, std::string_view title,
                                     std::string_view extension) {
  editor.CommitLine();
  const std::string pattern = PatternBesideProgram(std::string("*").append(extension));
  const std::string name = ChangeProgramExtension(FileNameOf(gProgramName), extension);
  return FileSelect({title, pattern, name, action, extension == kListingExtension});
}

/// Commits the line, which may be the one that makes the difference.
bool ConfirmWorthSaving(Editor& editor) {
  editor.CommitLine();
  if (!IsWorthSaving()) MessageBeep(0);
  return IsWorthSaving();
}

/// The name of the file that an export has written, or that it has failed.
void ReportExport(Editor& editor, bool isWritten) {
  if (isWritten) return editor.Status().ShowMessage(gProgramName);
  editor.ErrorBox(kWriteFailureText);
}

void ReportLoadFailure(Editor& editor, LoadFailure failure) {
  editor.ErrorBox(LoadFailureText(failure));
}

void SaveUnder(Editor& editor, std::string name) {
  BorrowedName borrowed(std::move(name));
  if (!SaveProgram()) return editor.ErrorBox(kWriteFailureText);
  borrowed.Adopt();
  editor.Status().ClearMessage();
}

void WriteLines(Editor& editor, std::string_view title, LineRange lines) {
  const auto choice = ChooseFile(editor, Action::Save, title, kListingExtension);
  if (!choice) return;
  const BorrowedName borrowed(choice->path);
  ReportExport(editor, !Failed(WriteListing(lines.first, lines.end, choice->isOem)));
}

void AskAndPrint(Editor& editor, LineRange lines) {
  if (editor.Ask("Print ?", MB_YESNO) == IDYES) PrintLines(lines.first, lines.end);
}

/// The names that a command line may mean, the likeliest first. A listing that is asked for as such
/// goes before the program file that was saved from it.
std::vector<std::string> NamesMeantBy(std::string_view name) {
  std::vector<std::string> names = {ChangeProgramExtension(name, kProgramExtension),
                                    ChangeProgramExtension(name, kListingExtension),
                                    std::string(name)};
  if (names[1] == name) std::swap(names[0], names[1]);
  return names;
}

}  // namespace

void LoadCommand(Editor& editor) {
  const auto choice = ChooseFile(editor, Action::Load, "Programm laden", kProgramExtension);
  if (!choice) return;
  BorrowedName borrowed(choice->path);
  const LoadFailure failure = ReadProgramFile();
  if (failure != LoadFailure::None) return ReportLoadFailure(editor, failure);
  borrowed.Adopt();
  editor.StartAfresh();
}

void OpenCommandLineFile(Editor& editor, std::string_view name) {
  const std::vector<std::string> names = NamesMeantBy(name);
  for (const std::string& candidate : names) {
    const DosResult<std::string> contents = ReadWholeFile(candidate);
    if (!contents) continue;
    if (HasProgramFileHeader(*contents)) {
      if (!LoadProgramImage(*contents)) return ReportLoadFailure(editor, LoadFailure::NotAProgram);
      gProgramName = candidate;
      return editor.StartAfresh();
    }
    // What is called a program file and is none gives way to a listing of the same name.
    if (&candidate != &names.back() && candidate != ChangeProgramExtension(name, kListingExtension))
      continue;
    NoteProgramChange();
    LoadListingText(*contents);
    return editor.StartAfresh();
  }
  editor.Complain(LoadFailureText(LoadFailure::CannotOpen));
}

void MergeCommand(Editor& editor) {
  const auto choice = ChooseFile(editor, Action::Load, "Listing hinzuladen", kListingExtension);
  if (!choice) return;
  const BorrowedName borrowed(choice->path);
  if (!MergeListingFile(choice->isOem)) return ReportLoadFailure(editor, LoadFailure::CannotOpen);
  editor.Line().SetColumn(0);
  editor.SetCurrentLine(gCurrentLine);
  editor.View().BringIntoView(gCurrentLine);
}

void NewCommand(Editor& editor) {
  if (editor.Ask("Kill Program ?", MB_YESNO) != IDYES) return;
  ClearProgram();
  ResetFileName();
  editor.StartAfresh();
}

bool IsWorthSaving() {
  return LineCount() >= kFewestLinesToSave;
}

bool HasUnsavedChanges() {
  return gProgramModified && IsWorthSaving();
}

bool ConfirmQuit(Editor& editor) {
  // A line that is still being typed is a change too.
  const auto isUnsaved = [&] {
    return HasUnsavedChanges() || (editor.Line().IsChanged() && IsWorthSaving());
  };
  if (!isUnsaved()) return editor.Ask("ZEM-BASIC verlassen ?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
  do {
    const int answer = editor.Ask("Programm erst sichern ?", MB_YESNOCANCEL);
    if (answer != IDYES) return answer == IDNO;
    SaveAsCommand(editor);
  } while (isUnsaved());
  return true;
}

void SaveCommand(Editor& editor) {
  if (ConfirmWorthSaving(editor)) SaveUnder(editor, gProgramName);
}

void SaveAsCommand(Editor& editor) {
  if (!ConfirmWorthSaving(editor)) return;
  const auto choice = ChooseFile(editor, Action::Save, "Programm speichern", kProgramExtension);
  if (choice) SaveUnder(editor, choice->path);
}

void WriteAllCommand(Editor& editor) {
  editor.CommitLine();
  WriteLines(editor, "Ascii Abspeichern", {0, LineCount()});
}

void WriteBlock(Editor& editor) {
  editor.CommitLine();
  if (const auto block = MarkedBlock()) WriteLines(editor, "Block-Listing speichern", *block);
}

void MakeExeCommand(Editor& editor) {
  if (!ConfirmWorthSaving(editor)) return;
  const auto choice = ChooseFile(editor, Action::Save, "Make EXE-File", kExeExtension);
  if (!choice) return;
  const BorrowedName borrowed(choice->path);
  ReportExport(editor, MakeExe());
}

void ChooseIconCommand(Editor& editor) {
  const auto choice = ChooseFile(editor, Action::Choose, "EXE-Icon", kIconExtension);
  if (choice) gIconFileName = ChangeProgramExtension(choice->path, kIconExtension);
}

void PrintAllCommand(Editor& editor) {
  editor.CommitLine();
  AskAndPrint(editor, {0, LineCount()});
}

void PrintBlock(Editor& editor) {
  editor.CommitLine();
  if (const auto block = MarkedBlock()) AskAndPrint(editor, *block);
}

}  // namespace zem::ide

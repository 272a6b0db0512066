#include "ide/file_commands.h"

#include <algorithm>
#include <array>

#include "ide/editing/marks.h"
#include "interpreter/program_lister.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/base/scoped_value.h"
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

/// The store's file routines all work on gProgramName. This lends it to one of them, and leaves in
/// `path` what that has made of the name. No box may open meanwhile: the editor would show the
/// name.
template <typename Routine>
auto UnderName(std::string& path, Routine routine) {
  const ScopedValue borrowed(gProgramName, path);
  const auto result = routine();
  path = gProgramName;
  return result;
}

/// Starts beside the program, and offers its name with that extension.
std::optional<FileChoice> ChooseFile(Editor& editor, Action action, std::string_view title,
                                     std::string_view extension) {
  editor.CommitLine();
  const std::string pattern = PatternBesideProgram(std::string("*").append(extension));
  const std::string name = ChangeProgramExtension(FileNameOf(gProgramName), extension);
  return FileSelect({title, pattern, name, action, extension == kListingExtension});
}

/// A program of fewer lines is not saved, and is not asked about either.
bool IsWorthSaving(int lineCount) {
  return lineCount >= kFewestLinesToSave;
}

/// Commits the line, which may be the one that makes the difference.
bool ConfirmWorthSaving(Editor& editor) {
  editor.CommitLine();
  if (!IsWorthSaving(LineCount())) MessageBeep(0);
  return IsWorthSaving(LineCount());
}

/// Writes a file that the program does not take its name from, and says how that went. The
/// program's own name comes back soon, as it is the name that Save uses.
template <typename Routine>
void Export(Editor& editor, std::string path, Routine write) {
  if (UnderName(path, write)) return editor.Status().ShowMessageForAWhile(path);
  editor.ErrorBox(kWriteFailureText);
}

void ReportLoadFailure(Editor& editor, LoadFailure failure) {
  editor.ErrorBox(LoadFailureText(failure));
}

void SaveUnder(Editor& editor, std::string path) {
  if (!UnderName(path, SaveProgram)) return editor.ErrorBox(kWriteFailureText);
  gProgramName = path;
  editor.Status().ClearMessage();
}

void WriteLines(Editor& editor, std::string_view title, LineRange lines) {
  const auto choice = ChooseFile(editor, Action::Save, title, kListingExtension);
  if (!choice) return;
  Export(editor, choice->path,
         [&] { return !Failed(WriteListing(lines.first, lines.end, choice->isOem)); });
}

void AskAndPrint(Editor& editor, LineRange lines) {
  if (editor.Ask("Print ?", MB_YESNO) == IDYES) PrintLines(lines.first, lines.end);
}

/// A file that the command line may mean.
struct Candidate {
  std::string path;
  bool mayBeListing;
};

/// The likeliest first. A listing that is asked for as such goes before the program file that was
/// saved from it, and what is called a program file and is none gives way to a listing of its name.
std::array<Candidate, 3> FilesMeantBy(std::string_view name) {
  const Candidate program = {ChangeProgramExtension(name, kProgramExtension), false};
  const Candidate listing = {ChangeProgramExtension(name, kListingExtension), true};
  const Candidate asGiven = {std::string(name), true};
  if (listing.path == name) return {listing, program, asGiven};
  return {program, listing, asGiven};
}

}  // namespace

void LoadCommand(Editor& editor) {
  auto choice = ChooseFile(editor, Action::Load, "Programm laden", kProgramExtension);
  if (!choice) return;
  const LoadFailure failure = UnderName(choice->path, ReadProgramFile);
  if (failure != LoadFailure::None) return ReportLoadFailure(editor, failure);
  gProgramName = choice->path;
  editor.StartAfresh();
}

void OpenCommandLineFile(Editor& editor, std::string_view name) {
  for (const Candidate& candidate : FilesMeantBy(name)) {
    const DosResult<std::string> contents = ReadWholeFile(candidate.path);
    if (!contents) continue;
    if (HasProgramFileHeader(*contents)) {
      if (!LoadProgramImage(*contents)) return ReportLoadFailure(editor, LoadFailure::NotAProgram);
      gProgramName = candidate.path;
      return editor.StartAfresh();
    }
    if (candidate.mayBeListing) {
      NoteProgramChange();
      LoadListingText(*contents);
      return editor.StartAfresh();
    }
  }
  editor.Complain(LoadFailureText(LoadFailure::CannotOpen));
}

void MergeCommand(Editor& editor) {
  auto choice = ChooseFile(editor, Action::Load, "Listing hinzuladen", kListingExtension);
  if (!choice) return;
  if (!UnderName(choice->path, [&] { return MergeListingFile(choice->isOem); })) {
    return ReportLoadFailure(editor, LoadFailure::CannotOpen);
  }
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

bool HasUnsavedChanges(Editor& editor) {
  if (!editor.Line().IsChanged()) return gProgramModified && IsWorthSaving(LineCount());
  return IsWorthSaving(std::max(LineCount(), gCurrentLine + 1));
}

bool ConfirmQuit(Editor& editor) {
  if (!HasUnsavedChanges(editor)) {
    return editor.Ask("ZEM-BASIC verlassen ?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
  }
  do {
    const int answer = editor.Ask("Programm erst sichern ?", MB_YESNOCANCEL);
    if (answer != IDYES) return answer == IDNO;
    SaveAsCommand(editor);
  } while (HasUnsavedChanges(editor));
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
  if (choice) Export(editor, choice->path, MakeExe);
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

/*
 * Carries out printer escapes and keeps the settings of each port. Escape finds the DC, lets a
 * recorder take the call if there is one, answers the questions about the page itself, and hands
 * the rest to ControlJob, which drives the DC's PrintJob from StartDocument through EndPage to
 * EndDocument. SaveDocument writes the file only when the document ends. The port settings are a
 * separate table, shared by SetEnvironment and GetEnvironment.
 */
#include "platform/gdi/printer.h"

#include <map>

#include "platform/base/ansi_text.h"
#include "platform/dos/files.h"
#include "platform/gdi/device/context.h"
#include "platform/gdi/device/print_job.h"
#include "platform/gdi/device/recorder.h"

namespace zem {

using namespace gdi;

namespace {

constexpr int kDone = 1;
constexpr size_t kMaxTitleLength = 64;
constexpr int kMaxFileNumber = 9999;

// SETABORTPROC has no case in ControlJob because SetAbortProcedure does its work, but a program
// that asks must still be told that it exists.
constexpr int kSupportedEscapes[] = {
    STARTDOC,        NEWFRAME,          NEXTBAND,         ENDDOC,
    ABORTDOC,        FLUSHOUTPUT,       SETABORTPROC,     QUERYESCSUPPORT,
    GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR,
};

std::map<std::string, std::string>& Environments() {
  static std::map<std::string, std::string> environments;
  return environments;
}

/// The title comes from the program, so only harmless characters of it go into a file name.
std::string FileStemOf(std::string_view title) {
  // Each stretch of other characters becomes one underscore, with none left at either end: "My
  // Doc (1)" gives My_Doc_1. A title without letters or digits gives PRINT.
  std::string stem;
  for (char character : title) {
    if (IsAsciiLetter(character) || IsDigit(character)) {
      stem += character;
    } else if (!stem.empty() && stem.back() != '_') {
      stem += '_';
    }
  }
  if (stem.ends_with('_')) stem.pop_back();
  return stem.empty() ? "PRINT" : stem;
}

/// Into TITLE.PDF, or TITLE-2.PDF and so on if that is taken.
bool SaveDocument(std::string_view title, std::string_view contents) {
  // CreateNew tests and creates in one step, so a file that exists is not overwritten. Only that
  // error leads to the next number; any other ends the search.
  for (int number = 1; number <= kMaxFileNumber; ++number) {
    const std::string name =
        FileStemOf(title) + (number > 1 ? "-" + std::to_string(number) : "") + ".PDF";
    const DosResult<FileHandle> file = DosOpen(name, FileAccess::Write, OpenAction::CreateNew);
    if (file.Error() == DosError::FileExists) continue;
    if (!file) return false;
    const bool written = !Failed(DosWrite(*file, AsBytes(contents)));
    // DosClose comes first in the condition so that it runs even after a failed write. If either
    // failed, the partial file is removed.
    if (!Failed(DosClose(*file)) && written) return true;
    DosDelete(name);
    return false;
  }
  return false;
}

template <typename T>
int Answer(std::span<uint8_t> output, const T& value) {
  if (output.size() < sizeof value) return SP_ERROR;
  Store<T>(output.data(), value);
  return kDone;
}

int StartDocument(PrintJob& job, std::string_view title) {
  if (job.IsStarted()) return SP_ERROR;
  job.Start(title.substr(0, std::min(title.find('\0'), kMaxTitleLength)));
  return kDone;
}

int EndPage(PrintJob& job) {
  // A copy, because the procedure may set another.
  if (const std::function<bool()> goesOn = job.goesOn; goesOn && !goesOn()) {
    job.Abort();
    return SP_APPABORT;
  }
  return job.EndPage() ? kDone : SP_ERROR;
}

int EndDocument(PrintJob& job) {
  const std::optional<std::string> file = job.Finish();
  // No value from Finish is a failure, while an empty one is a success with nothing to save.
  return file && (file->empty() || SaveDocument(job.Title(), *file)) ? kDone : SP_ERROR;
}

/// The whole page is one band, and an empty one follows it.
int NextBand(PrintJob& job, std::span<uint8_t> output) {
  // The answer goes out before inBand changes, so a buffer that is too small does not use up the
  // band. With inBand already set, the program gets an empty rectangle and the page ends.
  if (Answer(output, job.inBand ? Rect() : job.Page()->Bounds()) != kDone) return SP_ERROR;
  return std::exchange(job.inBand, true) ? EndPage(job) : kDone;
}

int ControlJob(PrintJob& job, int escape, std::string_view text, std::span<uint8_t> output) {
  switch (escape) {
    case STARTDOC:
      return StartDocument(job, text);
    case NEWFRAME:
      return EndPage(job);
    case NEXTBAND:
      return NextBand(job, output);
    case ENDDOC:
      return EndDocument(job);
    case ABORTDOC:
      job.Abort();
      return kDone;
    case FLUSHOUTPUT:
      return kDone;
    default:
      return 0;
  }
}

}  // namespace

int Escape(DcHandle handle, int escape, int inputSize, std::span<const uint8_t> input,
           std::span<uint8_t> output) {
  Dc* found = Find<Dc>(handle);
  if (found == nullptr) return SP_ERROR;
  // The abort procedure may delete the DC.
  const std::shared_ptr<const Dc> dc = Share(*found);
  const std::string_view text = AsText(input).substr(0, std::clamp(inputSize, 0, INT16_MAX));
  // This comes before the test for a printer, so a recording DC takes an escape whatever its
  // number.
  if (dc->recorder) {
    dc->recorder->Write(Record(META_ESCAPE).Word(escape).Word(text.size()).Text(text));
    return kDone;
  }
  if (dc->type != DcKind::Printer) return 0;

  switch (escape) {
    case QUERYESCSUPPORT:
      return std::count(std::begin(kSupportedEscapes), std::end(kSupportedEscapes),
                        RecordReader(input).Int());
    case GETPHYSPAGESIZE:
      return Answer(output, kPaperSize);
    case GETPRINTINGOFFSET:
      return Answer(output, kPaperMargin);
    case GETSCALINGFACTOR:
      return Answer(output, Point());
    default:
      return dc->job ? ControlJob(*dc->job, escape, text, output) : 0;
  }
}

int SetAbortProcedure(DcHandle handle, std::function<bool()> goesOn) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return SP_ERROR;
  if (!dc->job) return 0;
  // An empty function takes the check away, as EndPage then asks nobody.
  dc->job->goesOn = std::move(goesOn);
  return kDone;
}

int SetEnvironment(std::string_view port, std::span<const uint8_t> settings) {
  if (settings.empty()) return Environments().erase(AsciiUpper(port)) > 0 ? -1 : 0;
  Environments()[AsciiUpper(port)] = AsText(settings);
  return static_cast<int>(settings.size());
}

int GetEnvironment(std::string_view port, std::span<uint8_t> buffer) {
  const auto found = Environments().find(AsciiUpper(port));
  if (found == Environments().end()) return 0;
  const std::string& settings = found->second;
  if (buffer.empty()) return static_cast<int>(settings.size());
  // A short buffer gets the beginning of the settings, and the result is then the buffer's size.
  return static_cast<int>(settings.copy(reinterpret_cast<char*>(buffer.data()), buffer.size()));
}

}  // namespace zem

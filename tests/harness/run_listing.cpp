// run-listing [--variant zemwin|zemwin3|zemwin7|zemwin37] [--screenshot FILE.bmp] FILE
//
// Runs a listing or a program file without the editor, on the headless host and the real clock.
// Console text is copied to standard output, and standard input is typed as keys. --help says so.

#include <cstdio>
#include <map>
#include <span>
#include <string>

#include "core/error_trap.h"
#include "core/run_exits.h"
#include "interpreter/interpreter.h"
#include "platform/base/ansi_text.h"
#include "platform/user/desktop.h"
#include "program/line_of_address.h"
#include "program/listing_loader.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "standard_streams.h"
#include "winrt/editor_link.h"
#include "winrt/message_pump.h"
#include "without_editor.h"

namespace zem::test {
namespace {

enum ExitCode { kEnded = 0, kRunTimeError = 1, kNotRun = 2, kStarved = 3 };

constexpr std::string_view kUsage =
    "usage: run-listing [--variant zemwin|zemwin3|zemwin7|zemwin37] [--screenshot FILE.bmp] FILE";

constexpr std::string_view kHelp =
    "Runs a listing or a program file without the editor, in the variant zemwin37 unless another\n"
    "is named, and copies what it writes to the console to standard output. Errors go to standard\n"
    "error, with the line of the file that they are in. What comes on standard input is typed as\n"
    "keys, one after the other, with Enter for each line end. --screenshot saves the screen at\n"
    "the end as a BMP file.\n"
    "\n"
    "Exit codes:\n"
    "  0  the program ended; FatalExit ends it with the code that it is given\n"
    "  1  a run-time error ended it\n"
    "  2  it did not run: the file could not be read or has lines that do not compile, a\n"
    "     structure error, or wrong arguments\n"
    "  3  it waited for input that cannot come: a key, a line or an event, after standard input\n"
    "     had run out and with nothing else to end the wait\n";

struct Options {
  bool help = false;
  Variant variant = Variant::Zemwin37;
  std::string screenshot;
  std::string file;
};

std::optional<Options> ParseOptions(std::span<char*> arguments) {
  const std::map<std::string_view, Variant> variants = {{"zemwin", Variant::Zemwin},
                                                        {"zemwin3", Variant::Zemwin3},
                                                        {"zemwin7", Variant::Zemwin7},
                                                        {"zemwin37", Variant::Zemwin37}};
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help") {
      options.help = true;
      return options;
    }
    if (argument == "--variant" && hasValue && variants.contains(arguments[i + 1])) {
      options.variant = variants.at(arguments[++i]);
    } else if (argument == "--screenshot" && hasValue) {
      options.screenshot = arguments[++i];
    } else if (options.file.empty() && !argument.starts_with("--")) {
      options.file = argument;
    } else {
      return std::nullopt;
    }
  }
  if (options.file.empty()) return std::nullopt;
  return options;
}

void Report(std::string_view ansi) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", AnsiToUtf8(ansi).c_str());
}

/// True if the program begins with the empty main program that a first header brings along: that
/// is a line of the store, but none of the file.
bool BeginsWithPlaceholder() {
  const std::span<const LineEntry> lines = ProgramBlocks().front().LineTable();
  return !lines.empty() && lines.front().kind == static_cast<int16_t>(LineKind::Placeholder);
}

/// For each stored line of a listing, the line of the file that it came from: so the lines of the
/// file that are not stored, such as directives, still count.
std::vector<int> gSourceLines;

/// Lines are counted from 1 here, as the host's text editors count them, and as the file does.
void ReportAt(FarAddress position, std::string_view text) {
  const std::optional<LineOfAddress> line = FindLineOfAddress(position);
  int number = line ? line->number + (BeginsWithPlaceholder() ? 0 : 1) : 0;
  if (number >= 1 && number <= std::ssize(gSourceLines)) number = gSourceLines[number - 1];
  Report((line ? "line " + std::to_string(number) + ": " : "") + std::string(text));
}

std::string Describe(const RunError& error) {
  return "error " + std::to_string(error.code) + ": " + FindErrorText(error.code);
}

bool LoadAsProgramFile(std::string_view contents) {
  const bool loaded = LoadProgramImage(contents);
  if (!loaded) Report(LoadFailureText(LoadFailure::NotAProgram));
  return loaded;
}

bool LoadAsListing(std::string_view text) {
  const std::vector<RejectedLine> rejected = LoadListingText(text, {.sourceLines = &gSourceLines});
  for (const RejectedLine& line : rejected) {
    Report("line " + std::to_string(line.textLine) + ": Syntax Fehler: " + line.text);
  }
  return rejected.empty();
}

bool Load(const std::string& file) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  std::string text;
  for (int c = 0; stream != nullptr && (c = std::getc(stream)) != EOF;)
    text += static_cast<char>(c);
  const bool readable = stream != nullptr && std::ferror(stream) == 0;
  if (stream != nullptr) std::fclose(stream);
  if (!readable) {
    Report("cannot read " + Utf8ToAnsi(file));
    return false;
  }
  try {
    return HasProgramFileHeader(text) ? LoadAsProgramFile(text) : LoadAsListing(text);
  } catch (const RunError& error) {
    Report(Describe(error));
    return false;
  }
}

int Run() {
  const CopyingConsole console;
  OpenEditorStandIn();
  gRunning = true;
  try {
    const StructureResult result = StartProgramRun();
    if (!result.Failed()) return kEnded;
    ReportAt(result.position, "structure error " + std::to_string(static_cast<int>(result.error)) +
                                  ": " + std::string(StructureErrorText(result.error)));
    return kNotRun;
  } catch (const RunError& error) {
    ReportAt(ErrorPosition(), Describe(error));
    return kRunTimeError;
  } catch (const WaitsForever&) {
    ReportAt(ErrorPosition(), "the program waits for input that cannot come");
    return kStarved;
  } catch (const EditorRestart&) {
    return kEnded;
  } catch (const ApplicationExit& exit) {
    return exit.code;
  }
}

int Main(std::span<char*> arguments) {
  const std::optional<Options> options = ParseOptions(arguments);
  if (options && options->help) {
    std::printf("%s\n\n%s", kUsage.data(), kHelp.data());
    return kEnded;
  }
  if (!options) {
    Report(kUsage);
    return kNotRun;
  }

  StandardInputHost host;
  StartDesktop(host);
  int exitCode = kNotRun;
  if (StartInterpreter({.variant = options->variant}) && Load(options->file)) exitCode = Run();
  if (!options->screenshot.empty()) {
    // A wait has presented the screen, with the box that it waited in and that is gone by now.
    if (exitCode != kStarved) {
      PaintControls();
      ServeFrame();
    }
    if (!host.SaveScreenshot(options->screenshot)) Report("cannot write the screenshot");
  }
  StopDesktop();
  return exitCode;
}

}  // namespace
}  // namespace zem::test

int main(int argc, char** argv) {
  return zem::test::Main({argv + 1, argv + argc});
}

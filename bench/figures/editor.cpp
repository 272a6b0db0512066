// From a key to the frame that shows it, in a program of 20,000 lines. A frame lasts 16.7 ms.

#include <benchmark/benchmark.h>

#include "ide/application.h"
#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "program/listing_loader.h"
#include "program/program_store.h"

namespace zem {
namespace {

// 200 procedures of 100 lines make the 20,000 lines; the comment at the top of the listing comes
// on top of them.
constexpr int kProcedures = 200;
constexpr int kLinesPerProcedure = 100;

class LargeProgram {
 public:
  LargeProgram() {
    if (!application_.Start("", SW_SHOWMAXIMIZED)) std::abort();
    std::string listing = "' main\n";
    for (int procedure = 0; procedure < kProcedures; ++procedure) {
      listing += "PROCEDURE p" + std::to_string(procedure) + "\n";
      // Counts from 2 to 99, which gives 98 lines; with PROCEDURE and RETURN that makes 100.
      for (int line = 2; line < kLinesPerProcedure; ++line) {
        listing += "total=total+SIN(angle*" + std::to_string(line) + ")/count%\n";
      }
      listing += "RETURN\n";
    }
    LoadListingText(listing);
    application_.TheEditor().SetCurrentLine(LineCount() / 2 + kLinesPerProcedure / 2);
  }

  /// Plays what has been scripted, and presents the frame.
  void Play() {
    // The message loop has no end of its own here, so the idle callback throws this local type
    // through it once the scripted input is used up. Being local, it cannot be mistaken for
    // another exception.
    struct Idle {};
    host.WhenIdle([] { throw Idle(); });
    try {
      application_.MessageLoop();
    } catch (const Idle&) {
      ServeFrame();
    }
  }

  // Must stay declared before application_, which is constructed with a reference to it and has to
  // be destroyed first.
  HeadlessHost host;

 private:
  ide::Application application_{host, Variant::Zemwin37};
};

/// Plays the two scripts by turns.
template <typename Forth, typename Back>
void Alternate(benchmark::State& state, Forth forth, Back back) {
  // Each script undoes the one before, so text and position stay about the same however many
  // iterations the library chooses. The figure is the average of both directions.
  LargeProgram editor;
  bool goesForth = true;
  for (auto _ : state) {
    goesForth ? forth(editor.host) : back(editor.host);
    goesForth = !goesForth;
    editor.Play();
  }
}

void EditorTyping(benchmark::State& state) {
  Alternate(
      state, [](HeadlessHost& host) { host.Type("x"); },
      [](HeadlessHost& host) { host.Press(VK_BACK); });
}
BENCHMARK(EditorTyping)->Unit(benchmark::kMillisecond);

void EditorPaging(benchmark::State& state) {
  Alternate(
      state, [](HeadlessHost& host) { host.Press(VK_NEXT); },
      [](HeadlessHost& host) { host.Press(VK_PRIOR); });
}
BENCHMARK(EditorPaging)->Unit(benchmark::kMillisecond);

void EditorStoringALine(benchmark::State& state) {
  // Makes a script that appends a space to the current line and then leaves it with the given key,
  // so that a changed line has to be stored.
  const auto changeAndLeave = [](int key) {
    return [key](HeadlessHost& host) {
      host.Press(VK_END);
      host.Type(" ");
      host.Press(key);
    };
  };
  Alternate(state, changeAndLeave(VK_DOWN), changeAndLeave(VK_UP));
}
BENCHMARK(EditorStoringALine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zem

// The real executable, on an X server of its own, with xdotool for a user.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "editor_fixture.h"
#include "platform/user/system_look.h"
#include "support/process.h"

namespace zem::test {
namespace {

using Command = std::vector<std::string>;

/// A process that does not outlive this object, nor the test if that is killed.
class Background {
 public:
  /// Its standard output goes to the file.
  Background(Command command, const char* outputFile) : id_(fork()) {
    if (id_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(creat(outputFile, S_IRUSR | S_IWUSR), STDOUT_FILENO);
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(EXIT_FAILURE);
  }
  Background(const Background&) = delete;

  ~Background() {
    if (Status() || id_ < 0) return;
    kill(id_, SIGTERM);
    kill(id_, SIGCONT);
    waitpid(id_, nullptr, 0);
  }

  void Signal(int signal) const { kill(id_, signal); }

  /// Nothing while it runs, and 0 once it has ended well.
  std::optional<int> Status() {
    int status = 0;
    if (!status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
    return status_;
  }

 private:
  pid_t id_;
  std::optional<int> status_;
};

/// The limit only keeps a failure from hanging.
bool Eventually(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool FileAppears(const char* name, std::string_view ending) {
  return Eventually([&] { return ReadFile(name).ends_with(ending); });
}

/// The server keeps its screen in a file, in the XWD format.
ColorRef ScreenPixel(Point at) {
  constexpr int kHeaderSize = 0;
  constexpr int kBytesPerLine = 48;
  constexpr int kColorCount = 76;
  constexpr int kColorBytes = 12;
  std::ifstream screen("Xvfb_screen0", std::ios::binary);
  const auto field = [&screen](int offset) {
    int value = 0;
    screen.seekg(offset);
    for (int i = 0; i < 4; ++i) value = value << 8 | screen.get();
    return value;
  };
  screen.seekg(field(kHeaderSize) + field(kColorCount) * kColorBytes + at.y * field(kBytesPerLine) +
               at.x * 4);
  const uint8_t blue = screen.get();
  const uint8_t green = screen.get();
  return Rgb(screen.get(), green, blue);
}

bool EditorCaptionTurns(int systemColor) {
  return Eventually([=] { return ScreenPixel({400, 12}) == GetSysColor(systemColor); });
}

void Xdotool(Command command) {
  command.insert(command.begin(), "xdotool");
  const ProcessResult result = RunProcess(command);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
}

void Type(std::string text) {
  Xdotool({"type", "--delay", "0", std::move(text)});
}

bool EditorComesUp() {
  if (!EditorCaptionTurns(COLOR_ACTIVECAPTION)) return false;
  Xdotool({"search", "--sync", "--onlyvisible", "--name", "ZEM-BASIC", "windowfocus", "--sync"});
  return true;
}

/// The text of the host's clipboard, through an application of its own, in the form that xclip
/// asks for unless another is named.
std::string Clipboard(std::string_view target = "") {
  Command command = {"xclip", "-out", "-selection", "clipboard"};
  if (!target.empty()) command.insert(command.end(), {"-target", std::string(target)});
  return RunProcess(command).output;
}

/// An application that copies the file's text and answers for it until another one copies.
Background Copier(std::string_view text) {
  WriteFile("copied", text);
  return Background({"xclip", "-quiet", "-selection", "clipboard", "copied"}, "copier");
}

void ExpectQuit(Background& editor) {
  Xdotool({"key", "shift+F3", "y"});
  EXPECT_TRUE(Eventually([&] { return editor.Status().has_value(); }));
  EXPECT_EQ(editor.Status(), 0);
}

/// An X server of the test's own, which the programs that the test starts will use.
class Screen {
 public:
  Screen() {
    EXPECT_TRUE(FileAppears("display", "\n"));
    setenv("DISPLAY", (":" + std::to_string(std::stoi(ReadFile("display")))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The D-Bus library, which SDL loads, keeps a block to the end.
    WriteFile("known_leaks", "leak:libdbus\n");
    setenv("LSAN_OPTIONS", "suppressions=known_leaks", 1);
    WriteSettings("Wleft=0\nWtop=0\nWright=800\nWbottom=600");
  }

 private:
  // Without auto-repeat, a key that a busy machine is slow to release is still one key.
  Background server_{{"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-fbdir", ".", "-r",
                      "-noreset", "-nolisten", "tcp"},
                     "display"};
};

TEST(Journey, EveryProgramComesUpAndEndsWell) {
  const Screen screen;
  for (const char* name : {"zemwin", "zemwin3", "zemwin7", "zemwin37"}) {
    Background editor({BuildPath(std::string("bin/") + name)}, "output");
    ASSERT_TRUE(EditorComesUp()) << name;
    ExpectQuit(editor);
    ASSERT_TRUE(Eventually([] {
      return ScreenPixel({400, 12}) != GetSysColor(COLOR_ACTIVECAPTION);
    }));
  }
  Background setup({BuildPath("diskette/install")}, "output");
  Xdotool({"search", "--sync", "--onlyvisible", "--name", "ZEM-BASIC Install", "windowfocus",
           "--sync"});
  // Its dialog takes no Escape, only its Cancel button or closing.
  Xdotool({"key", "alt+F4"});
  EXPECT_TRUE(Eventually([&] { return setup.Status().has_value(); }));
  EXPECT_EQ(setup.Status(), 0);
}

TEST(Journey, WithoutADisplaySaysSoInItsOwnWordsAlone) {
  const ProcessResult result =
      RunProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "WAYLAND_SOCKET", "-u",
                  "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER", BuildPath("bin/zemwin37")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors, "ZEM-BASIC: cannot open a window: there is no display\n");
}

TEST(Journey, TypeMendRunBreakSaveQuitAndReopen) {
  const Screen screen;
  const std::string program = BuildPath("bin/zemwin37");

  Background first({program}, "output");
  ASSERT_TRUE(EditorComesUp());
  Type("n=6*\n");
  Xdotool({"key", "End"});
  Type("7\nopen \"o\",#1,\"result\"\nprint #1,n;\nclose #1\ndo\nn++\nloop");
  // So fast that a Shift which seemed to stay down would send the cursor to the line's start.
  Type("\n'");
  Xdotool({"key", "--delay", "0", "shift+c", "Left", "shift+b", "Left", "shift+a", "ctrl+F10"});
  ASSERT_TRUE(FileAppears("result", "42"));

  Xdotool({"key", "ctrl+period"});
  ASSERT_TRUE(EditorCaptionTurns(COLOR_INACTIVECAPTION));
  Xdotool({"key", "y"});
  ASSERT_TRUE(EditorCaptionTurns(COLOR_ACTIVECAPTION));
  Xdotool({"key", "alt+f", "a"});
  Type("A Journey\n");
  ExpectQuit(first);
  ASSERT_TRUE(Eventually([] {
    return ScreenPixel({400, 12}) != GetSysColor(COLOR_ACTIVECAPTION);
  }));

  Background second({program, "a journey.zmb"}, "output");
  ASSERT_TRUE(EditorComesUp());
  Xdotool({"key", "alt+f", "w"});
  Type("listing\n");
  ExpectQuit(second);
  EXPECT_EQ(ReadFile("listing.LST"),
            "n=6*7\r\nOPEN \"o\",#1,\"result\"\r\nPRINT #1,n;\r\nCLOSE #1\r\n"
            "DO\r\n  n++\r\nLOOP\r\n'ABC\r\n");
}

TEST(Journey, TakesTheHostClipboardOnlyToCopy) {
  const Screen screen;
  Background other = Copier("print \"Grüße\"\n");
  ASSERT_TRUE(Eventually([] { return Clipboard() == "print \"Grüße\"\n"; }));
  Background editor({BuildPath("bin/zemwin37")}, "output");
  ASSERT_TRUE(EditorComesUp());
  Xdotool({"key", "shift+Insert", "ctrl+Home", "ctrl+b", "ctrl+Insert"});
  EXPECT_TRUE(Eventually([] { return Clipboard() == "PRINT \"Grüße\"\n"; }));
  // Also for programs that know only ISO 8859-1.
  EXPECT_EQ(Clipboard("UTF8_STRING"), "PRINT \"Grüße\"\n");
  EXPECT_EQ(Clipboard("STRING"),
            "PRINT \"Gr\xFC\xDF"
            "e\"\n");
  EXPECT_THAT(Clipboard("TARGETS"), testing::HasSubstr("\nSTRING\n"));

  // An owner that never answers: opening a menu and pasting find no text, and leave it the owner.
  Background stalled = Copier("'stalled\n");
  ASSERT_TRUE(Eventually([] { return Clipboard() == "'stalled\n"; }));
  stalled.Signal(SIGSTOP);
  Xdotool({"key", "alt+b", "Escape", "Escape", "shift+Insert", "alt+f", "w"});
  Type("listing\n");
  const bool isWritten = FileAppears("listing.LST", "\n");
  stalled.Signal(SIGCONT);
  ASSERT_TRUE(isWritten);
  EXPECT_EQ(ReadFile("listing.LST"),
            "PRINT \"Gr\xFC\xDF"
            "e\"\r\n");
  EXPECT_EQ(Clipboard(), "'stalled\n");
  ExpectQuit(editor);
}

}  // namespace
}  // namespace zem::test

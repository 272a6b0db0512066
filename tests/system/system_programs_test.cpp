/*
 * Runs small listings through the interpreter and compares the text they write to channel 1, where
 * an error that ends a program shows as "error" and its number behind the output. The fixture puts
 * two libraries into the test's temporary folder, where the listings load them by name. One test
 * loads a library directly instead, to look at its resources, and the sound tests also listen to
 * what the host plays.
 */
#include "common/error.h"
#include "interpreter/interpreter.h"
#include "platform/base/far_buffer.h"
#include "platform/cpu/host_x87.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/user/icon_image.h"
#include "platform/user/icons.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources/resources.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "runtime/runtime_handlers.h"
#include "support/desktop_fixture.h"
#include "support/paths.h"
#include "system/program_result.h"

namespace zem {
namespace {

class SystemProgram : public test::DesktopTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartInterpreter({}));
    // The copies have lower-case names while some listings ask for "SAMPLE", so the loader has to
    // find them whatever the case.
    std::filesystem::copy(test::BuildPath("tests/SAMPLE.DLL"), "sample.dll");
    std::filesystem::copy(test::BuildPath("tests/FLOATS.DLL"), "floats.dll");
  }

  // Runs before the base class's destructor stops the desktop, so the interpreter's input and
  // output are reset while it still stands.
  void TearDown() override { ResetInputAndOutput(); }

  static std::string Result(const std::string& lines) { return test::ProgramResult(1, lines); }
};

TEST_F(SystemProgram, CallsDeclaredFunctions) {
  // Arguments and results are cut to their declared types. $10003 passed as W is 3, so 70000 - 3
  // gives 69997. The low word of $1FFFF is $FFFF, which is -1 as WORD and 65535 as UWORD; the low
  // byte of $12F0 is $F0, which is 240 as BYTE and -16 as SBYTE. The last row fails although its
  // function is never called, so the declaration itself is checked.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"LONG subtract(L,W)", "@@subtract(70000,$10003)", "69997"},
      {"LONG subtractc(L,W) C", "@@subtractc(70000,3)", "69997"},
      {"LONG byOrdinal(L,W) PASCAL AS 2", "@@byOrdinal(1:0,1)", "65535"},
      {"WORD echo(L)", "@@echo($1FFFF)", "-1"},
      {"UWORD echo(L)", "@@echo($1FFFF)", "65535"},
      {"BYTE echo(L)", "@@echo($12F0)", "240"},
      {"SBYTE echo(L)", "@@echo($12F0)", "-16"},
      {"PTR echo(L)", "CHAR{@@echo(\"text\")}", "text"},
      {"INT count()", "@@count();@@count()", "101102"},
      {"INT count()", "@@count()", "101"},  // Each run gets the library afresh.
      {"INT count()", "@@count(1)", "error 65"},
      {"INT count()", "@@other()", "error 63"},
      {"INT missing()", "1", "error 63"},
  };
  for (const auto& [declaration, call, expected] : cases) {
    // The semicolon behind the call keeps PRINT from ending the line, so the expected texts have
    // no line break.
    EXPECT_EQ(Result("DLL #1,\"SAMPLE\"\nDECL " + declaration + "\nENDDLL\nPRINT #1," + call + ";"),
              expected)
        << declaration;
  }
}

TEST_F(SystemProgram, LibrariesComputeOnTheCoprocessor) {
  if (!ZEM_HOST_X87) GTEST_SKIP() << "no x87 on this host";
  // The second function reaches the coprocessor through the emulator's calls, which the loader
  // turns into instructions.
  const std::string program =
      "DLL #1,\"floats\"\nDECL LONG hypot(L,L,L)\nDECL LONG emulated(L)\nENDDLL\n"
      "a=3\nb=4\nPRINT #1,@@hypot(V:r,V:a,V:b)'r\n"
      "a=1E300\nb=1E300\nPRINT #1,@@hypot(V:r,V:a,V:b)'r=SQR(2)*1E300\n"
      "x=2\nPRINT #1,@@emulated(V:x)\nx=9\nPRINT #1,@@emulated(V:x)\n";
  // Far beyond the long range, the result is the integer that stands for none.
  EXPECT_EQ(Result(program), "5000 5\r\n-2147483648 -1\r\n4556\r\n6142\r\n");
}

TEST_F(SystemProgram, EachRunFindsTheCoprocessorInitialised) {
  if (!ZEM_HOST_X87) GTEST_SKIP() << "no x87 on this host";
  // fld1 twice, then fnstsw ax: the top of the stack has moved from 0 to 6 in each run.
  const std::string program =
      "m%=MALLOC(4)\nLPOKE m%,$CBE8D9\nCALL m%\nCALL m%\nLPOKE m%,$CBE0DF\nCALL m%\n"
      "PRINT #1,HEX$(_AX AND $FFFF)\n";
  EXPECT_EQ(Result(program), "3000\r\n");
  // The top of the stack is in bits 11 to 13 of the status word, so 6 reads as $3000. If the first
  // run's two values were still there, the top would have moved on to 4 and this would read $2000.
  EXPECT_EQ(Result(program), "3000\r\n");
}

TEST_F(SystemProgram, RefusesWhatIsNoLibraryOrIsGone) {
  test::WriteFile("text.dll", "This is not a library.");
  EXPECT_EQ(Result("DLL #1,\"text\"\nENDDLL"), "error 64");
  // The library exists, as `sample` does in the case with number 0, so it is the channel number
  // that is refused.
  EXPECT_EQ(Result("DLL #32,\"USER\"\nENDDLL"), "error 64");
  // A name of 219 characters still gets as far as the search and is not found; one more character
  // is refused with a different error.
  EXPECT_EQ(Result("DLL #1,STRING$(219,\"u\")\nENDDLL"), "error 64");
  EXPECT_EQ(Result("DLL #1,STRING$(220,\"u\")\nENDDLL"), "error 13");
  EXPECT_EQ(Result("DLL #0,\"sample\"\nDECL INT count()\nENDDLL"), "error 64");
  // FREEDLL takes the declared functions away with the library, so the call finds none.
  EXPECT_EQ(Result("DLL #2,\"sample\"\nDECL INT count()\nENDDLL\nFREEDLL 2\n~@@count()"),
            "error 63");
  // After all these runs the library must be unloaded, also where a program ended with an error.
  EXPECT_FALSE(GetModuleHandle("SAMPLE"));
}

TEST_F(SystemProgram, ALibraryBringsItsResources) {
  const ModuleHandle library = LoadLibrary("sample");
  const FarBuffer text(20);
  // The result counts the nine characters of the text without its closing zero.
  EXPECT_EQ(LoadString(library, 17, text.Address(), 20), 9);
  EXPECT_EQ(text.Text(), "seventeen");
  EXPECT_EQ(GetMenuItemID(LoadMenu(library, 1), 0), 33);
  EXPECT_FALSE(LoadMenu(library, 2));

  const DcHandle dc = CreateCompatibleDC({});
  SelectObject(dc, LoadBitmap(library, 1));
  EXPECT_EQ(GetPixel(dc, 1, 0), Rgb(255, 0, 0));

  using Kind = user::IconPixel::Kind;
  const user::IconImage* icon = user::FindIconImage(LoadIcon(library, 1));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixels,
            (std::vector<user::IconPixel>{{Kind::Colored, Rgb(255, 0, 0)}, {Kind::Clear, 0}}));
}

TEST_F(SystemProgram, CallsTheSystemsFunctions) {
  // The comparison is true, which prints as -1.
  EXPECT_EQ(Result("DLL #1,\"KERNEL\"\nDECL UWORD LocalAlloc(W,W)\nENDDLL\n"
                   "PRINT #1,@@LocalAlloc(0,10)>0;"),
            "-1");
}

TEST_F(SystemProgram, DelayAndSoundTakeTheirTime) {
  // The clock is simulated, so the time that has passed can be compared exactly.
  EXPECT_EQ(Result("t=TIMER\nSOUND 19,100\nPAUSE 10\nPRINT #1,TIMER-t;"), "550");
  int waves = 0;
  host.WhenIdle([&] {
    const std::vector<int16_t> samples = host.Listen(kAudioSamplesPerSecond);
    // Counts the samples that are higher than the one before. A wave that jumps between two levels
    // rises once in each period, so one second at 440 Hz gives 440; the cut at either end may cost
    // or add one.
    for (size_t i = 1; i < samples.size(); ++i) waves += samples[i] > samples[i - 1];
  });
  EXPECT_EQ(Result("t=LPEEK($40006C)\nSOUND 440,17\nPRINT #1,LPEEK($40006C)-t;"), "18");
  EXPECT_NEAR(waves, 440, 1);

  // A speaker that was left on must not go on sounding in the editor.
  Result("OUT PORT $61,3");
  EXPECT_EQ(host.Listen(10), std::vector<int16_t>(10));
}

TEST_F(SystemProgram, BreakStopsWhatWouldGoOnForLong) {
  for (const char* lines :
       {"DELAY 30000", "SOUND 440,30000", "EXEC \"sleep\",\"100\"", "w&=$FEEB-65536\nCALL V:w&"}) {
    // Break is scripted first, since Result returns only when the program has ended. The four
    // cases cover a delay, a sound, another process and machine code, and "on" must not be printed
    // after any of them.
    host.PressBreak();
    EXPECT_EQ(Result(std::string(lines) + "\nPRINT #1,\"on\""), "error -128") << lines;
  }
}

}  // namespace
}  // namespace zem

// Programs that talk through COM1 to a peer on a pair of linked terminals, which socat makes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/error.h"
#include "interpreter/interpreter.h"
#include "platform/host/headless_host.h"
#include "platform/kernel/profile.h"
#include "platform/user/desktop.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "runtime/runtime_handlers.h"
#include "support/paths.h"
#include "system/program_result.h"

extern char** environ;

namespace zem {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the time of all threads of this process, so the peer's thread is included, but not socat,
// which is a process of its own.
double CpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

class SerialPort : public testing::Test {
 protected:
  void SetUp() override {
    StartDesktop(host);
    ASSERT_TRUE(StartInterpreter({}));
    LinkTerminals();
  }

  // The peer is joined first: it may call StopSocat itself, and after the join only this thread
  // touches `socat_`. The join ends even if "GO" never came, because the peer's poll gives up
  // after ten seconds.
  void TearDown() override {
    JoinPeer();
    ResetInputAndOutput();
    StopDesktop();
    StopSocat();
  }

  /// COM1 is one terminal, and the peer has the other.
  void LinkTerminals() {
    const std::string ends[] = {"pty,raw,echo=0,link=" + port.string(),
                                "pty,raw,echo=0,link=" + peerEnd.string()};
    const char* arguments[] = {"socat", ends[0].c_str(), ends[1].c_str(), nullptr};
    const int failure =
        posix_spawnp(&socat_, "socat", nullptr, nullptr, const_cast<char**>(arguments), environ);
    ASSERT_EQ(failure, 0) << "These tests need socat, from the [test] packages of packages.txt.";
    // The start returns before socat has made its links, so this waits for both, for at most 500
    // times 10 ms, which is five seconds.
    for (int i = 0; i < 500 && !(fs::exists(port) && fs::exists(peerEnd)); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(fs::exists(port) && fs::exists(peerEnd)) << "socat has made no terminals";
  }

  void JoinPeer() {
    if (peer_.joinable()) peer_.join();
  }

  void StopSocat() {
    if (socat_ == 0) return;
    kill(socat_, SIGTERM);
    waitpid(socat_, nullptr, 0);
    // Zero marks socat as gone, so TearDown does nothing after a test that stopped it, instead of
    // signalling a process id that may have been given to another process.
    socat_ = 0;
  }

  /// The peer waits for "GO" and then does its part, while the program runs.
  void OnGo(std::function<void(int peer)> answer) {
    peer_ = std::thread([this, answer = std::move(answer)] {
      const int peer = open(peerEnd.c_str(), O_RDWR | O_NOCTTY);
      std::string heard;
      // Reads one byte at a time so that nothing behind "GO" is taken away from `answer`. Ten
      // seconds of silence or a lost line end the loop early, and then `answer` is not called.
      for (char byte = 0; !heard.ends_with("GO\r\n");) {
        pollfd input{peer, POLLIN};
        if (poll(&input, 1, 10'000) <= 0 || read(peer, &byte, 1) != 1) break;
        heard += byte;
      }
      if (heard.ends_with("GO\r\n")) {
        heardGo = true;
        answer(peer);
      }
      close(peer);
    });
  }

  // A failed assertion leaves only this function; the rest of the peer's part still runs.
  void Answer(int peer, std::string_view bytes) {
    ASSERT_EQ(write(peer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The results go to channel 2, as the programs here open the port as channel 1.
  static std::string Result(const std::string& lines) { return test::ProgramResult(2, lines); }

  void SetPort(const std::string& settings) {
    ASSERT_TRUE(WriteProfileString("ports", "COM1:", port.string() + settings));
  }

  HeadlessHost host{HeadlessHost::Clock::Real};
  // The paths are made absolute while the test's own temporary folder is the current one, so
  // socat, the profile and the program all mean the same terminals.
  const fs::path port = fs::absolute("com1");
  const fs::path peerEnd = fs::absolute("peer");
  std::atomic<bool> heardGo = false;

 private:
  pid_t socat_ = 0;
  std::thread peer_;
};

TEST_F(SerialPort, ItemsAndLinesComeFromThePortWithTheSettingsOfWinIni) {
  SetPort(",2400,n,8,1.5");
  termios line{};
  OnGo([&](int peer) {
    // Opens the program's own end a second time while the program holds it, to read the settings
    // in force. O_NONBLOCK keeps the open from waiting for a carrier.
    const int other = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    tcgetattr(other, &line);
    close(other);
    Answer(peer, "12,\"hello, world\"\r\n");
    // The first part satisfies the first INPUT alone, so LINE INPUT has to wait for bytes that
    // arrive later.
    std::this_thread::sleep_for(100ms);
    Answer(peer, "a line, with a comma\r\n-3\n");
  });
  EXPECT_EQ(Result("OPEN \"O\",#1,\"COM1:\"\nPRINT #1,\"GO\"\nINPUT #1,n,a$\nLINE INPUT #1,l$\n"
                   "INPUT #1,m%\nPRINT #2,n;\"|\";a$;\"|\";l$;\"|\";m%"),
            "12|hello, world|a line, with a comma|-3\r\n");
  EXPECT_EQ(cfgetospeed(&line), speed_t{B2400});
  // Eight data bits without parity, and CSTOPB for the 1.5 stop bits, since termios can only tell
  // one from two.
  EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t{CS8 | CSTOPB});
}

TEST_F(SerialPort, BreakEndsTheWaitForThePortWhichCostsNoTime) {
  SetPort("");
  for (const char* wait : {"LINE INPUT #1,l$", "INPUT #1,n"}) {
    heardGo = false;
    OnGo([](int) {});
    host.Delay(300);
    // Break is scripted before the program starts, behind the delay of 300 ms, because Result does
    // not return until the program has ended.
    host.PressBreak();
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = CpuSeconds();
    EXPECT_EQ(Result("OPEN \"O\",#1,\"COM1:\"\nPRINT #1,\"GO\"\n" + std::string(wait) +
                     "\nPRINT #2,\"on\""),
              "error -128")
        << wait;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited.count(), 0.3);
    // A wait of 0.3 s may use less than 0.075 s of processor time, which a loop that keeps asking
    // the port would exceed.
    EXPECT_LT(CpuSeconds() - startCpu, waited.count() / 4) << wait;
    EXPECT_TRUE(heardGo);
    // The next round assigns a new thread to `peer_`, which would terminate the program if the old
    // one were still joinable.
    JoinPeer();
  }
}

TEST_F(SerialPort, SettingsThatTheTerminalRefusesAndALostLineAreThePortsError) {
  // A terminal pair has no parity and no other size of byte.
  SetPort(",9600,e,7,1");
  EXPECT_EQ(Result("OPEN \"O\",#1,\"COM1:\""), "error 58");
  SetPort(",9600,n,8");
  // Opening the port again after CLOSE shows that the first OPEN has let go of it.
  EXPECT_EQ(Result("OPEN \"O\",#1,\"COM1:\"\nCLOSE #1\nOPEN \"O\",#1,\"COM1:\"\nPRINT #2,\"open\""),
            "open\r\n");

  // The peer ends socat while the program waits in LINE INPUT, so the line is lost in the middle
  // of a read.
  OnGo([this](int) { StopSocat(); });
  EXPECT_EQ(Result("OPEN \"O\",#1,\"COM1:\"\nPRINT #1,\"GO\"\nLINE INPUT #1,l$\nPRINT #2,\"on\""),
            "error 58");
  EXPECT_TRUE(heardGo);
}

}  // namespace
}  // namespace zem

#include "fuzz/doors/sandbox.h"

#include <fstream>

#include "compiler/tokenize_line.h"
#include "core/run_environment.h"
#include "core/test_switches.h"
#include "fuzz/doors/budget.h"
#include "ide/settings.h"
#include "interpreter/interpreter.h"
#include "platform/base/application_exit.h"
#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/dos/test_switches.h"
#include "platform/gdi/device/object_table.h"
#include "platform/gdi/gdi.h"
#include "platform/host/ticker.h"
#include "platform/user/desktop.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "winrt/editor_link.h"
#include "winrt/program_windows.h"
#include "winrt/run_time_state.h"

namespace zem::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kStepsPerInput = 30'000;

/// Stands between the core and its real environment. Where steps are not counted one by one, the
/// polls for Break are all that shows a program to be busy; they also keep the user going.
class CountingEnvironment : public RunEnvironment {
 public:
  void Interpose(ByteUser& user) {
    user_ = &user;
    polls_ = 0;
    real_ = std::exchange(gRunEnvironment, this);
    RaiseTickFlags();
  }

  bool IsBreakKeyDown() override {
    constexpr int kStepsPerPoll = 20;
    constexpr int kPollsPerGesture = 8;
    constexpr uint32_t kTickMilliseconds = 16;
    SpendSteps(kStepsPerPoll);
    if (++polls_ % kPollsPerGesture == 0) user_->MakeGesture();
    user_->Advance(kTickMilliseconds);
    return real_->IsBreakKeyDown();
  }

  bool AskStop() override { return real_->AskStop(); }
  void PrintTrace(std::optional<int> channel, std::string_view line) override {
    real_->PrintTrace(channel, line);
  }
  void CloseAllChannels() override { real_->CloseAllChannels(); }

 private:
  RunEnvironment* real_ = nullptr;
  ByteUser* user_ = nullptr;
  int polls_ = 0;
};

CountingEnvironment gCountingEnvironment;

fs::path MakeTemporaryFolder() {
  std::string pattern = fs::temp_directory_path() / "zemXXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("There is no temporary folder.");
  return pattern;
}

/// A program may have taken its own right to write.
void RemoveTree(const fs::path& path) {
  std::error_code ignored;
  if (fs::is_directory(path, ignored)) {
    fs::permissions(path, fs::perms::owner_all, ignored);
    for (const fs::path& entry : fs::directory_iterator(path, ignored)) RemoveTree(entry);
  }
  fs::remove(path, ignored);
}

/// Machine code may still be hooked into the windows, and may fault or loop as they close. That
/// must not keep them open for good.
void ReleaseWhatRunsLeft() {
  constexpr int kAttempts = 100;
  gRunning = false;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    GrantSteps(kStepsPerInput);
    try {
      return ResetRunTimeState();
    } catch (const OutOfSteps&) {
    } catch (const ApplicationExit&) {
    }
  }
  throw std::logic_error("What the program has left cannot be released.");
}

// What a program asks of the platform is its own until the application ends, so it would pile up.

void FreeClientBlocks() {
  constexpr int kInputsPerSweep = 32;
  static int inputs = 0;
  if (++inputs % kInputsPerSweep != 0) return;
  for (Selector selector = kFirstFreeSelector; selector < kSelectorLimit; ++selector) {
    const auto block = FindBlock(selector);
    if (block && block->owner == BlockOwner::Client) FreeBlock(selector);
  }
}

void DeleteDrawingObjects() {
  constexpr int kTolerated = 200;
  if (CountGdiObjects() < kTolerated) return;
  for (int i = 0; i < gdi::kHandleCount; ++i) {
    const auto handle = static_cast<uint16_t>(gdi::kFirstHandle + i);
    if (gdi::FindObject(handle) == nullptr) continue;
    if (DcHandle(handle) != gDefaultDc) DeleteDC(DcHandle(handle));
    DeleteMetaFile(MetafileHandle(handle));
    DeleteObject(GdiHandle(handle));
  }
}

}  // namespace

Sandbox::Sandbox(std::string gestures) : root_(MakeTemporaryFolder()), user_(std::move(gestures)) {
  fs::create_directory(root_ / "WINDOWS");
  ConfineFilesTo(root_.native());
  GrantSteps(kStepsPerInput);
  gAfterStep = [] { SpendSteps(1); };
  gCompilerSwitches = {};
  gLineTokens = true;
  gRunOnlyLoaded = false;
}

Sandbox::~Sandbox() {
  if (gHost != nullptr) ReleaseWhatRunsLeft();
  ClearProgram();
  application_.reset();
  StopDesktop();
  FreeClientBlocks();
  DeleteDrawingObjects();
  for (FileHandle file = 0; file < kMaxFileHandles; ++file) DosClose(file);

  gAfterStep = nullptr;
  ConfineFilesTo("");
  fs::current_path(formerDirectory_);
  RemoveTree(root_);
}

void Sandbox::StartInterpreter(Variant variant) {
  StartDesktop(user_);
  gRunning = true;
  if (!zem::StartInterpreter({.variant = variant})) throw std::runtime_error("It did not start.");
  gCountingEnvironment.Interpose(user_);
}

void Sandbox::RunEditor(Variant variant, std::string_view fileName) {
  ide::gSettings = {};
  try {
    if (!application_.emplace(user_, variant).Start(fileName, SW_SHOWMAXIMIZED)) return;
    gCountingEnvironment.Interpose(user_);
    application_->MessageLoop();
  } catch (const OutOfSteps&) {
  } catch (const ApplicationExit&) {
  }
}

void Sandbox::PutFile(std::string_view path, std::string_view contents) const {
  std::ofstream(root_ / path, std::ios::binary) << contents;
}

}  // namespace zem::fuzz

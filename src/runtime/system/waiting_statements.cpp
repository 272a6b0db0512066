// The statements that take time: DELAY, SOUND and EXEC; and TIMER, which tells it.

#include <algorithm>

#include "core/line_start.h"
#include "platform/dos/programs.h"
#include "platform/kernel/bios.h"
#include "platform/sound/speaker.h"
#include "platform/sound/voices.h"
#include "platform/user/desktop.h"
#include "runtime/file_name.h"
#include "runtime/system/system_statements.h"

namespace zem {
namespace {

/// False if Break has cut it short.
bool SleepUntil(uint64_t end) {
  constexpr uint64_t kLongestSleep = 60'000;
  do {
    const uint64_t left = end - std::min(end, MachineMilliseconds());
    if (!SleepUnlessBreak(static_cast<uint32_t>(std::min(left, kLongestSleep))) && NoticeBreak()) {
      return false;
    }
  } while (MachineMilliseconds() < end);
  return true;
}

bool Sleep(uint32_t milliseconds) {
  return SleepUntil(MachineMilliseconds() + milliseconds);
}

// PAUSE ticks; for DELAY the compiler has turned seconds into ticks.
void Delay(Cursors& cursors) {
  constexpr uint32_t kTickMilliseconds = 55;
  Sleep(LowWord(cursors.PopLong()) * kTickMilliseconds);
}

class SoundingSpeaker {
 public:
  explicit SoundingSpeaker(uint32_t hertz) { StartSpeaker(hertz); }
  SoundingSpeaker(const SoundingSpeaker&) = delete;
  SoundingSpeaker& operator=(const SoundingSpeaker&) = delete;
  ~SoundingSpeaker() { StopSpeaker(); }
};

// SOUND hertz, ticks
void Sound(Cursors& cursors) {
  constexpr int kLowestHertz = 20;
  const auto [hertz, ticks] = cursors.PopArguments<2>();
  if (hertz < kLowestHertz) return;
  const SoundingSpeaker speaker(hertz);
  SleepUntil(MillisecondsAtTick(BiosTicks() + std::max(ticks, 0) + 1));
}

// EXEC(program$, tail$). The tail is never cut: a part of a command could do something else.
void Execute(Cursors& cursors) {
  constexpr int kFailure = -256;
  const std::string tail = PopFileName(cursors);
  const std::string program = PopFileName(cursors);
  const auto result = RunHostProgram(program, tail, [] { return !NoticeBreak(); });
  cursors.PushLong(result ? *result : kFailure + DosCodeOf(result.Error()));
}

void PushTimer(Cursors& cursors) {
  cursors.PushLong(GetCurrentTime());
}

}  // namespace

void runtime::InstallWaitingStatements(HandlerTable& table) {
  SetSoundSleeper(Sleep);
  table.Add({{TK_DELAY, Delay}, {TK_SOUND, Sound}, {TK_EXEC, Execute}, {TK_TIMER, PushTimer}});
}

}  // namespace zem

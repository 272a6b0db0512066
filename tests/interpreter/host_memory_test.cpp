#include "platform/base/host_memory.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "interpreter/interpreter.h"
#include "platform/base/scoped_value.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "program/listing_loader.h"
#include "program/program_store.h"

namespace zem::test {
namespace {

ErrorCode ErrorOfRun(std::string_view listing) {
  ClearProgram();
  LoadListingText(listing);
  try {
    StartProgramRun();
  } catch (const RunError& error) {
    return error.code;
  }
  return {};
}

TEST(HostMemory, EndsAProgramThatFillsItAndLetsTheNextOneRun) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "The sanitizer has a heap of its own.";
#endif
  HeadlessHost host;
  StartDesktop(host);
  ASSERT_TRUE(StartInterpreter({}));
  const ScopedValue allowance(gHostMemoryAllowance, size_t{64} << 20);
  // Each PAUSE brings a tick, and so a poll.
  EXPECT_EQ(ErrorOfRun("ON ERROR GOSUB ignore\nFOR i=1 TO 200\n~CreateBitmap(1000,1000,1,8,0)\n"
                       "PAUSE 1\nNEXT i\nPROCEDURE ignore\nEND\nRETURN"),
            ERR_OUT_OF_MEMORY);
  EXPECT_EQ(ErrorOfRun("FOR i=1 TO 50\nPAUSE 1\nNEXT i"), ErrorCode{});
  StopDesktop();
}

}  // namespace
}  // namespace zem::test

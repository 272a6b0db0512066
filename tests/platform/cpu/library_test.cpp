/*
 * Loads library files from disk and checks their life in the machine: imports bound, exports
 * called, resources read, usage counted and memory given back. The fixture starts the processor,
 * registers two kernel exports and writes the sample file before each test, since loading depends
 * on all three. Several tests compare CountBlocks before and after, so that a block left over by a
 * successful, refused or broken load shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/constants.h"
#include "platform/cpu/machine_code.h"
#include "platform/kernel/file_functions.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "support/paths.h"

namespace zem {
namespace {

using namespace std::string_literals;

class Library : public testing::Test {
 protected:
  void SetUp() override {
    StartProcessor();
    // The sample imports LocalInit and LocalAlloc. The 3 and the 2 match the arguments that the
    // lambdas read.
    RegisterSystemExport(SystemModule::Kernel, "LocalInit", 4,
                         RegisterFarProcedure({3, [](FarArguments a) -> uint32_t {
                                                 return LocalInit(a[0], a[1], a[2]);
                                               }}));
    RegisterSystemExport(SystemModule::Kernel, "LocalAlloc", 5,
                         RegisterFarProcedure({2, [](FarArguments a) -> uint32_t {
                                                 return LocalAlloc(a[0], a[1]);
                                               }}));
    // Written afresh for each test, because some replace it with a changed copy.
    test::WriteFile("sample.dll", file_);
  }

  // The name must be one that the module exports, as a missing one yields address 0, which is not
  // checked here.
  static uint32_t Call(ModuleHandle module, const ResourceName& name,
                       std::vector<uint16_t> words = {}) {
    return CallFarProcedure(GetProcAddress(module, name), words);
  }

  const std::string file_ = test::ReadFile(test::BuildPath("tests/SAMPLE.DLL"));
};

TEST_F(Library, IsBoundStartedAndFreed) {
  const int blocks = CountBlocks();
  const ModuleHandle module = LoadLibrary("SAMPLE");
  ASSERT_GE(module.value, kFirstModuleHandle);
  EXPECT_EQ(Call(module, "Subtract", {1, 0, 1}), 0xFFFFu);
  // A word result comes back in AX, so only the low word is compared.
  EXPECT_EQ(LowWord(Call(module, 5)), 101);
  EXPECT_EQ(LowWord(Call(module, "count")), 102);
  EXPECT_EQ(LowWord(Call(module, "Quadruple", {11})), 44);
  EXPECT_EQ(GetProcAddress(module, 8), 0u);

  // More than the heap that the file asks for.
  const FarAddress allocated = Call(module, "Allocate", {5000});
  // The library's heap lies in its own data segment, whose selector is also the module handle.
  EXPECT_EQ(SelectorOf(allocated), module.value);
  EXPECT_GE(OffsetOf(allocated), 64);
  EXPECT_GE(BytesLeftInBlock(allocated), 5000u);

  // Neither the path nor the case makes this a second module: the usage count rises to 2, so the
  // first FreeLibrary leaves it loaded and the second unloads it.
  EXPECT_EQ(LoadLibrary(".\\Sample.Dll"), module);
  EXPECT_EQ(GetModuleUsage(module), 2);
  FreeLibrary(module);
  EXPECT_EQ(GetModuleHandle("sample"), module);
  FreeLibrary(module);
  EXPECT_FALSE(GetModuleHandle("sample"));
  EXPECT_EQ(CountBlocks(), blocks);
}

TEST_F(Library, OffersItsResources) {
  const ModuleHandle module = LoadLibrary("sample.dll");
  const MemoryHandle greeting = LoadResource(module, FindResource(module, "greeting", RT_RCDATA));
  EXPECT_EQ(CheckedText(LockResource(greeting)), "Hello, resource");
  // FreeResource returns false on success, so the true below comes from a handle that is already
  // freed.
  EXPECT_FALSE(FreeResource(greeting));
  EXPECT_TRUE(FreeResource(greeting));
  EXPECT_FALSE(FindResource(module, 7, RT_BITMAP));

  uint8_t bytes[3] = {};
  // "#7" stands for the number 7, which exists as RT_RCDATA but, as checked above, not as a
  // bitmap.
  _lread(AccessResource(module, FindResource(module, "#7", RT_RCDATA)), bytes);
  EXPECT_EQ(bytes[2], 2);
  FreeLibrary(module);
}

TEST_F(Library, IsRefusedIfAnImportIsMissing) {
  const int blocks = CountBlocks();
  // One name breaks the module reference, the other the function: KERNEL becomes XERNEL,
  // LOCALALLOC becomes XOCALALLOC.
  for (const char* name : {"KERNEL", "LOCALALLOC"}) {
    std::string changed = file_;
    changed[changed.find(name)] = 'X';
    test::WriteFile("sample.dll", changed);
    EXPECT_LT(LoadLibrary("sample").value, kFirstModuleHandle) << name;
  }
  EXPECT_EQ(CountBlocks(), blocks);
}

TEST_F(Library, DamagedFilesLeaveNothingBehind) {
  struct Endless {};
  // Damaged code may loop forever; throwing from poll is the way out of it.
  StartProcessor({.poll = [] { throw Endless(); }});
  const int blocks = CountBlocks();
  for (const std::string& file : {file_, test::ReadFile(test::BuildPath("tests/FLOATS.DLL"))}) {
    for (size_t offset = 0; offset < file.size(); ++offset) {
      std::string flipped = file;
      flipped[offset] = static_cast<char>(~flipped[offset]);
      // Each offset gives two files: one with all bits of that byte inverted, one cut off just
      // before it, which at offset 0 is empty.
      for (const std::string& damaged : {flipped, file.substr(0, offset)}) {
        test::WriteFile("sample.dll", damaged);
        try {
          FreeLibrary(LoadLibrary(".\\sample.dll"));
        } catch (const MachineFault&) {
        } catch (const Endless&) {
        }
        // Holds however the attempt ended: loaded and freed, refused, or left by either exception.
        ASSERT_EQ(CountBlocks(), blocks) << offset;
      }
    }
  }
}

TEST_F(Library, CoprocessorCallsBecomeInstructions) {
  test::WriteFile("floats.dll", test::ReadFile(test::BuildPath("tests/FLOATS.DLL")));
  const ModuleHandle module = LoadLibrary("FLOATS");
  ASSERT_GE(module.value, kFirstModuleHandle);
  const FarAddress emulated = GetProcAddress(module, "EMULATED");
  // The routine as it would have been assembled for the coprocessor, from its sixteenth byte on:
  // finit; wait, fld qword [es:bx]; wait, fsqrt; wait, fadd qword [cs:pi]; wait, fimul word
  // [ss:bp-2]; three instructions of its own; wait, fistp dword [ds:si]; nop, wait.
  const std::string expected =
      "\x9B\xDB\xE3\x9B\x26\xDD\x07\x9B\xD9\xFA\x9B\x2E\xDC\x06\x00\x00\x9B\x36\xDE\x4E"
      "\xFE\x16\x1F\x8D\x76\xFA\x9B\x3E\xDB\x1C\x90\x9B"s;
  const auto code = CheckedBytes(emulated + 15, expected.size());
  ASSERT_TRUE(code);
  std::string fixed(reinterpret_cast<const char*>(code->data()), code->size());
  // Bytes 14 and 15 hold the address of pi, which depends on the file's layout, so they are zeroed
  // as in the expected text.
  fixed.replace(14, 2, 2, '\0');  // where pi lies
  EXPECT_EQ(testing::PrintToString(fixed), testing::PrintToString(expected));
  FreeLibrary(module);
}

TEST_F(Library, SystemModulesAnswerToTheirNames) {
  for (const char* name : {"KERNEL", "user.exe", "GDI.DLL", "C:\\WINDOWS\\SOUND.DRV", "Keyboard"}) {
    EXPECT_GE(LoadLibrary(name).value, kFirstModuleHandle) << name;
  }
  // Values below kFirstModuleHandle are errors; 2 means that the file was not found.
  EXPECT_EQ(LoadLibrary("missing").value, 2);
}

}  // namespace
}  // namespace zem

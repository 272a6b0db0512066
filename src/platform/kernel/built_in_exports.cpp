// The system's exports that cannot be host functions: constants, and routines that work on the
// registers or take any number of arguments.

#include "platform/kernel/bios.h"
#include "platform/kernel/module_table.h"
#include "platform/kernel/task.h"

namespace zem::kernel {
namespace {

constexpr uint8_t kDos3Call[] = {0xCD, 0x21, 0xCB};     // int 21h; retf
constexpr uint8_t kNetBiosCall[] = {0xCD, 0x5C, 0xCB};  // int 5Ch; retf

// clang-format off
constexpr uint8_t kCatch[] = {
    0x89, 0xE3,              // mov bx, sp
    0x36, 0xC4, 0x5F, 0x04,  // les bx, [ss:bx+4]
    0x26, 0x8F, 0x07,        // pop word [es:bx]
    0x26, 0x8F, 0x47, 0x02,  // pop word [es:bx+2]
    0x83, 0xC4, 0x04,        // add sp, 4
    0x26, 0x89, 0x67, 0x04,  // mov [es:bx+4], sp
    0x26, 0x89, 0x6F, 0x06,  // mov [es:bx+6], bp
    0x26, 0x89, 0x77, 0x08,  // mov [es:bx+8], si
    0x26, 0x89, 0x7F, 0x0A,  // mov [es:bx+10], di
    0x26, 0x8C, 0x5F, 0x0C,  // mov [es:bx+12], ds
    0x26, 0x8C, 0x57, 0x10,  // mov [es:bx+16], ss
    0x31, 0xC0,              // xor ax, ax
    0x26, 0xFF, 0x2F,        // jmp far [es:bx]
};

constexpr uint8_t kThrow[] = {
    0x89, 0xE3,              // mov bx, sp
    0x36, 0x8B, 0x47, 0x04,  // mov ax, [ss:bx+4]
    0x36, 0xC4, 0x5F, 0x06,  // les bx, [ss:bx+6]
    0x26, 0x8E, 0x57, 0x10,  // mov ss, [es:bx+16]
    0x26, 0x8B, 0x67, 0x04,  // mov sp, [es:bx+4]
    0x26, 0x8B, 0x6F, 0x06,  // mov bp, [es:bx+6]
    0x26, 0x8B, 0x77, 0x08,  // mov si, [es:bx+8]
    0x26, 0x8B, 0x7F, 0x0A,  // mov di, [es:bx+10]
    0x26, 0x8E, 0x5F, 0x0C,  // mov ds, [es:bx+12]
    0x26, 0xFF, 0x2F,        // jmp far [es:bx]
};

constexpr uint8_t kWsprintf[] = {
    0x55, 0x89, 0xE5,                    // push bp; mov bp, sp
    0xFF, 0x76, 0x08, 0xFF, 0x76, 0x06,  // push the buffer
    0xFF, 0x76, 0x0C, 0xFF, 0x76, 0x0A,  // push the format
    0x16, 0x8D, 0x46, 0x0E, 0x50,        // push the address of the other arguments
    0x9A, 0x00, 0x00, 0x00, 0x00,        // call far wvsprintf
    0x5D, 0xCB,                          // pop bp; retf
};
// clang-format on
constexpr uint16_t kWsprintfCallOperand = 21;

FarAddress Install(std::span<const uint8_t> code) {
  const uint32_t offset = BytesLeftInBlock(MakeFar(kSystemCodeSelector));
  ResizeFixedBlock(kSystemCodeSelector, offset + static_cast<uint32_t>(code.size()));
  const FarAddress address = MakeFar(kSystemCodeSelector) + offset;
  std::copy(code.begin(), code.end(), FarBytes(address));
  return address;
}

/// Code may import a constant as an offset or as a selector. No export can be 0:0.
FarAddress Constant(uint16_t value) {
  return MakeLong(value, value == 0 ? 0xFFFF : value);
}

}  // namespace

void RegisterBuiltInExports() {
  const auto offer = [](std::string_view name, uint16_t ordinal, FarAddress address) {
    RegisterSystemExport(SystemModule::Kernel, name, ordinal, address);
  };
  offer("Catch", 55, Install(kCatch));
  offer("Throw", 56, Install(kThrow));
  offer("DOS3Call", 102, Install(kDos3Call));
  offer("NetBIOSCall", 103, Install(kNetBiosCall));
  offer("__AHSHIFT", 113, Constant(0));
  offer("__AHINCR", 114, Constant(1));
  offer("__WINFLAGS", 178, Constant(LowWord(GetWinFlags())));
  offer("__B000H", 181, Constant(TextScreen()));
  offer("__0040H", 193, Constant(kBiosDataSelector));
}

void RegisterExportsBuiltOnOthers() {
  const FarAddress wvsprintf = GetProcAddress(GetModuleHandle("USER"), "wvsprintf");
  if (wvsprintf == 0) return;
  const FarAddress wsprintf = Install(kWsprintf);
  WriteFar<FarAddress>(wsprintf + kWsprintfCallOperand, wvsprintf);
  RegisterSystemExport(SystemModule::User, "_wsprintf", 420, wsprintf);
}

}  // namespace zem::kernel

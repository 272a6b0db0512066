#pragma once

// The coprocessor of machine code runs its instructions on the host's own x87, which only x86
// processors have. A build for any other processor, or one configured with ZEM_HOST_X87 off, has
// no coprocessor for machine code: its instructions are then refused as unknown ones.

#if (defined(__x86_64__) || defined(__i386__)) && !defined(ZEM_WITHOUT_HOST_X87)
#define ZEM_HOST_X87 1
#else
#define ZEM_HOST_X87 0
#endif

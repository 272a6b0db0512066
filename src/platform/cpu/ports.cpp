/*
 * Does wide port accesses one byte at a time, so a single read may mix the speaker's bytes with
 * FFh from other ports.
 */
#include "platform/cpu/ports.h"

#include "platform/sound/speaker.h"

namespace zem {

uint32_t ReadPort(uint16_t port, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= uint32_t{ReadSpeakerPort(port++).value_or(0xFF)} << 8 * i;
  }
  return value;
}

void WritePort(uint16_t port, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) WriteSpeakerPort(port++, static_cast<uint8_t>(value >> 8 * i));
}

}  // namespace zem

// The 44-byte WAV header record: the only header the control writes, and the
// first 44 bytes of every file it reads. Little-endian, as on disk.
#pragma once

#include <cstdint>
#include <cstring>

namespace quillo::audio {

struct WavHeader {
  char riff[4];
  uint32_t chunkSize;
  char wave[4];
  char fmt[4];
  uint32_t formatBlockSize;
  uint16_t formatCode;
  uint16_t channels;
  uint32_t sampleRate;
  uint32_t byteRate;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  char data[4];
  uint32_t dataSize;

  // The template as the control starts: PCM, mono, 16000 Hz, 16 bits, sizes unset.
  static WavHeader defaults() {
    WavHeader h{};
    std::memcpy(h.riff, "RIFF", 4);
    std::memcpy(h.wave, "WAVE", 4);
    std::memcpy(h.fmt, "fmt ", 4);
    std::memcpy(h.data, "data", 4);
    h.formatBlockSize = 16;
    h.formatCode = 1;
    h.channels = 1;
    h.setFormat(16000, 16);
    return h;
  }

  // Rate and bits with the byte rate and block align they imply. The byte
  // rate wraps for absurd rates, as the 32-bit field would.
  void setFormat(uint32_t rate, uint16_t bits) {
    sampleRate = rate;
    bitsPerSample = bits;
    blockAlign = static_cast<uint16_t>(bits / 8);
    byteRate = rate * blockAlign;
  }

  void setDataSize(uint32_t bytes) {
    dataSize = bytes;
    chunkSize = bytes + 36;
  }
};
static_assert(sizeof(WavHeader) == 44, "the header is written as it stands");

}  // namespace quillo::audio

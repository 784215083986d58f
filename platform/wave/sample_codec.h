// Decoding and encoding of mono PCM sample data (u8, s16, float32), and
// reading RIFF WAV files, for backends that stand in for real devices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wave_format.h"

namespace quillo::platform {

struct WavFileData {
  WaveFormat format;
  std::vector<char> data;
};

// Reads a RIFF WAV file by its chunks; nullopt when it is not one we can play.
std::optional<WavFileData> readWavFile(const std::string& path);

// The samples of `data` in `format`, as values on the 16-bit scale; for
// several channels, the first channel.
std::vector<float> decodeSamples(const std::vector<char>& data, const WaveFormat& format);

// `samples` (16-bit scale) at `fromRate` in `format`, brought to its rate
// through a low-pass filter when the rates differ. Exact for s16 to s16 at
// equal rates.
std::vector<char> encodeSamples(const std::vector<float>& samples, int32_t fromRate,
                                const WaveFormat& format);

// The file's audio in `format`: its own bytes when they already are, else
// its first channel decoded, resampled and encoded.
std::vector<char> audioInFormat(WavFileData wav, const WaveFormat& format);

}  // namespace quillo::platform

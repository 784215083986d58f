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

// The largest WAV file read as a take: QUILLO_TAKE_FILE_LIMIT_MB mebibytes,
// 512 unless set (over four hours at 16000 Hz, 16 bits).
uint64_t takeFileLimit();

// Reads a RIFF WAV file by its chunks; nullopt when it is not one we can
// play, with `error` saying what is wrong with it. Only a regular file of at
// most `maxBytes` is read.
std::optional<WavFileData> readWavFile(const std::string& path, std::string* error = nullptr,
                                       uint64_t maxBytes = takeFileLimit());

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

/*
 * Reads WAV files and converts their samples to the format a device was opened with. readWavFile()
 * walks the chunks and accepts the formats that decodeSamples() can handle. Decoding yields mono
 * floats on the 16-bit scale, -32768 to 32767, whatever the source width; encodeSamples()
 * resamples those and writes the target width. audioInFormat() joins the two steps and skips both
 * when the file already matches.
 */
#include "sample_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

#include "platform/files/files.h"
#include "platform/resampling/resampler.h"

namespace quillo::platform {

namespace {

// Copied with memcpy because a chunk can start at an offset unsuitable for a direct 32-bit read.
uint32_t le32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t le16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

uint64_t takeFileLimit() {
  const char* setting = std::getenv("QUILLO_TAKE_FILE_LIMIT_MB");
  // An unset, empty, non-numeric, zero or negative setting gives the default of 512 MiB, which is
  // 536870912 bytes after the shift.
  const long long mebibytes = setting && *setting ? std::atoll(setting) : 0;
  return uint64_t(mebibytes > 0 ? mebibytes : 512) << 20;
}

namespace {

// What keeps `format` from being played, or "" when nothing does.
std::string formatFault(const WaveFormat& format) {
  if (format.formatTag != kWaveFormatPcm && format.formatTag != kWaveFormatFloat)
    return "format tag " + std::to_string(format.formatTag) + " is neither PCM (1) nor float (3)";
  const bool knownBits = format.formatTag == kWaveFormatPcm
                             ? format.bitsPerSample == 8 || format.bitsPerSample == 16
                             : format.bitsPerSample == 32;
  if (!knownBits) return std::to_string(format.bitsPerSample) + " bits per sample";
  if (format.channels == 0) return "channels 0";
  if (format.samplesPerSec <= 0) return "sample rate " + std::to_string(format.samplesPerSec);
  return {};
}

}  // namespace

std::optional<WavFileData> readWavFile(const std::string& path, std::string* error, uint64_t maxBytes) {
  // Prefixes the path to the reason; a null `error` drops the text but still refuses.
  auto refuse = [&](const std::string& why) -> std::optional<WavFileData> {
    if (error) *error = path + why;
    return std::nullopt;
  };
  std::vector<char> file;
  if (!readRegularFile(path, maxBytes, file, error)) return std::nullopt;
  if (file.empty()) return refuse(" is empty");
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) || std::memcmp(file.data() + 8, "WAVE", 4))
    return refuse(" is not a RIFF WAVE file");
  WavFileData wav;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= file.size();) {
    const char* chunk = file.data() + at;
    // A chunk that claims more than the file holds is cut to what is left, so a truncated
    // recording still yields its samples. The loop condition keeps the subtraction from going
    // below zero.
    const size_t size = std::min<size_t>(le32(chunk + 4), file.size() - at - 8);
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      wav.format.formatTag = le16(chunk + 8);
      wav.format.channels = le16(chunk + 10);
      // A rate above 2147483647 turns negative here and is refused by formatFault().
      wav.format.samplesPerSec = static_cast<int32_t>(le32(chunk + 12));
      wav.format.avgBytesPerSec = static_cast<int32_t>(le32(chunk + 16));
      wav.format.blockAlign = le16(chunk + 20);
      wav.format.bitsPerSample = le16(chunk + 22);
      haveFormat = true;
    } else if (!std::memcmp(chunk, "data", 4)) {
      // The samples cannot be interpreted without a format, so the format chunk has to come first.
      // Other chunks are skipped, and nothing after the data chunk is read.
      if (!haveFormat) return refuse(" has no format chunk before its data");
      if (const std::string fault = formatFault(wav.format); !fault.empty()) return refuse(": " + fault);
      wav.data.assign(chunk + 8, chunk + 8 + size);
      return wav;
    }
    // Chunks are padded to an even length that their size field leaves out: a size of 5 advances
    // by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return refuse(haveFormat ? " ends before its data chunk" : " ends before its format chunk");
}

std::vector<float> decodeSamples(const std::vector<char>& data, const WaveFormat& format) {
  const size_t bytes = format.bitsPerSample / 8;
  // Steps over all channels while the loop reads the first one. In 16-bit stereo a frame is 4
  // bytes, of which the first 2 are used. An incomplete frame at the end is dropped.
  const size_t frame = bytes * std::max<uint16_t>(format.channels, 1);
  std::vector<float> out;
  out.reserve(data.size() / frame);
  for (size_t at = 0; at + frame <= data.size(); at += frame) {
    const char* p = data.data() + at;
    if (bytes == 1) {
      // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
      out.push_back((static_cast<unsigned char>(*p) - 128) * 256.0f);
    } else if (bytes == 2) {
      out.push_back(static_cast<int16_t>(le16(p)));
    } else {
      float f;
      std::memcpy(&f, p, 4);
      out.push_back(f * 32768.0f);
    }
  }
  return out;
}

std::vector<char> encodeSamples(const std::vector<float>& samples, int32_t fromRate,
                                const WaveFormat& format) {
  std::vector<float> resampled;
  const std::vector<float>* source = &samples;
  // The pointer lets equal rates use the caller's samples without a copy.
  if (fromRate != format.samplesPerSec) {
    resampled = resample(samples, fromRate, format.samplesPerSec);
    source = &resampled;
  }
  const size_t bytes = format.bitsPerSample / 8;
  std::vector<char> out(source->size() * bytes);
  char* p = out.data();
  for (float s : *source) {
    if (bytes == 1) {
      *p = static_cast<char>(std::clamp(std::lround(s / 256.0) + 128, 0L, 255L));
    } else if (bytes == 2) {
      // Full-scale float input decodes to 32768, one above the 16-bit maximum; without the clamp
      // the cast would wrap it to a negative sample.
      const auto v = static_cast<int16_t>(std::clamp(std::lround(s), -32768L, 32767L));
      std::memcpy(p, &v, 2);
    } else {
      const float f = s / 32768.0f;
      std::memcpy(p, &f, 4);
    }
    p += bytes;
  }
  return out;
}

std::vector<char> audioInFormat(WavFileData wav, const WaveFormat& format) {
  // The output is mono, so a file with more channels takes the long way even when the rest
  // matches.
  if (wav.format.formatTag == format.formatTag && wav.format.bitsPerSample == format.bitsPerSample &&
      wav.format.samplesPerSec == format.samplesPerSec && wav.format.channels == 1)
    return std::move(wav.data);
  return encodeSamples(decodeSamples(wav.data, wav.format), wav.format.samplesPerSec, format);
}

}  // namespace quillo::platform

/*
 * Turns a reference's name into a path and a WAV file into bare samples. The caller settles the
 * path with downloadTarget and referencePathFor, asks endsInWav about it, and only then hands it
 * to stripWavHeader. Failures come back as text, so an empty string means success.
 */
#include "reference_input.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "audio/wav_header.h"
#include "platform/files/files.h"

namespace quillo::scoring {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr size_t kHeaderBytes = sizeof(audio::WavHeader);
constexpr uint32_t kEngineRate = 8000;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string downloadTarget(const std::string& moduleFolder) { return moduleFolder + "wav_cmp1.wav"; }

std::string referencePathFor(const std::string& ref, const std::string& moduleFolder, bool downloaded,
                             const std::string& downloadPath) {
  if (downloaded) return downloadPath;
  if (platform::isFullPath(ref)) return ref;
  // No separator is added, so the module folder must end in one: "/q/" and "a.wav" give
  // "/q/a.wav".
  return moduleFolder + ref;
}

bool endsInWav(const std::string& path) {
  static constexpr char kExtension[] = ".wav";
  constexpr size_t n = sizeof kExtension - 1;
  if (path.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (lower(path[path.size() - n + i]) != kExtension[i]) return false;
  }
  return true;
}

std::string stripWavHeader(const std::string& wavPath, PrivateTempFile& target) {
  File source(std::fopen(wavPath.c_str(), "rb"));
  if (!source) return "cannot open " + wavPath + ": " + std::strerror(errno);
  audio::WavHeader header{};
  const size_t headerBytes = std::fread(&header, 1, kHeaderBytes, source.get());
  std::array<char, 4096> chunk{};
  // A file of exactly 44 bytes also gives 0 here. Reading the first chunk before target.create()
  // means a refused file leaves the earlier temporary file alone.
  size_t got = headerBytes == kHeaderBytes ? std::fread(chunk.data(), 1, chunk.size(), source.get()) : 0;
  if (got == 0) return wavPath + " has no samples: " + std::to_string(headerBytes) + " bytes";
  if (std::memcmp(header.riff, "RIFF", 4) != 0 || std::memcmp(header.wave, "WAVE", 4) != 0)
    return wavPath + " is not a RIFF WAVE file";
  if (header.formatCode != 1 || header.channels != 1 || header.sampleRate != kEngineRate ||
      header.bitsPerSample != 16) {
    return wavPath + " is " + std::to_string(header.sampleRate) + " Hz, " + std::to_string(header.channels) +
           (header.channels == 1 ? " channel, " : " channels, ") + std::to_string(header.bitsPerSample) +
           " bits, format tag " + std::to_string(header.formatCode) + "; the comparison takes 8000 Hz mono 16-bit PCM";
  }
  File pcm(target.create());
  if (!pcm) return "cannot create " + target.path() + ": " + std::strerror(errno);
  while (got > 0) {
    // A short write leaves got above 0, which marks the failure below. 10000 bytes of samples go
    // through as 4096, 4096 and 1808, then got is 0.
    if (std::fwrite(chunk.data(), 1, got, pcm.get()) != got) break;
    got = std::fread(chunk.data(), 1, chunk.size(), source.get());
  }
  // fread returns 0 at the end and on an error alike; ferror tells them apart.
  const bool read = !std::ferror(source.get());
  // release() gives up ownership so the file is closed once, and the result of fclose shows a
  // failure to flush buffered bytes.
  if (got > 0 || std::fclose(pcm.release()) != 0) return "cannot write " + target.path() + ": " + std::strerror(errno);
  if (!read) return "cannot read " + wavPath + ": " + std::strerror(errno);
  return "";
}

}  // namespace quillo::scoring

#include "reference_input.h"

#include <array>
#include <cstdint>
#include <cstdio>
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

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string downloadTarget(const std::string& moduleFolder) { return moduleFolder + "wav_cmp1.wav"; }

std::string referencePathFor(const std::string& ref, const std::string& moduleFolder, bool downloaded,
                             const std::string& downloadPath) {
  if (downloaded) return downloadPath;
  if (platform::isFullPath(ref)) return ref;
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

HeaderStrip stripWavHeader(const std::string& wavPath, PrivateTempFile& target) {
  File source(std::fopen(wavPath.c_str(), "rb"));
  if (!source) return HeaderStrip::kCannotOpen;
  File pcm(target.create());
  if (!pcm) return HeaderStrip::kCannotOpen;
  audio::WavHeader header{};
  if (std::fread(&header, 1, kHeaderBytes, source.get()) != kHeaderBytes) return HeaderStrip::kTooShort;
  std::array<char, 4096> chunk{};
  size_t got = std::fread(chunk.data(), 1, chunk.size(), source.get());
  if (got == 0) return HeaderStrip::kTooShort;
  if (header.bitsPerSample != 16) return HeaderStrip::kNot16Bit;
  while (got > 0) {
    if (std::fwrite(chunk.data(), 1, got, pcm.get()) != got) return HeaderStrip::kCannotOpen;
    got = std::fread(chunk.data(), 1, chunk.size(), source.get());
  }
  return HeaderStrip::kDone;
}

}  // namespace quillo::scoring

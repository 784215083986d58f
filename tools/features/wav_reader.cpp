/*
 * Turns WAV bytes into 16-bit samples, and reads whole files or streams into memory. parseWav
 * walks the chunks, taking rate and channels from the format chunk and stopping at the data chunk,
 * where it points into the caller's bytes or fills the copy buffer. The 16 kHz mono functions
 * build on it and return samples that own their memory.
 */
#include "wav_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <climits>
#include <fstream>

namespace features {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  // Unsigned bytes avoid sign extension, and the cast keeps the top byte from being shifted into
  // an int's sign bit.
  return u[0] | (u[1] << 8) | (u[2] << 16) | (uint32_t{u[3]} << 24);
}

uint16_t le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

}  // namespace

void parseWav(std::span<const char> bytes, const std::string& name, WavAudio& audio) {
  const auto fail = [&](const std::string& why) { return WavError(name + ": " + why); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const char* chunk = bytes.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) throw fail("bad format chunk");
      const uint16_t tag = le16(chunk + 8);
      // An extensible header holds the real tag in the first two bytes of its subformat, 24 bytes
      // into the chunk body, so the body needs at least 26 bytes before they are read.
      const bool pcm = tag == kPcm || (tag == kExtensible && size >= 26 && le16(chunk + 32) == kPcm);
      audio.channels = le16(chunk + 10);
      // Clamped so that a huge rate cannot turn negative in the int.
      audio.rate = static_cast<int>(std::min<uint32_t>(le32(chunk + 12), INT32_MAX));
      if (!pcm || le16(chunk + 22) != 16 || audio.channels == 0 || audio.rate == 0) {
        throw fail("not 16-bit PCM");
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) throw fail("data before the format chunk");
      // A data chunk cut short (or of unknown size, 0xFFFFFFFF) gives the
      // whole frames present.
      audio.truncated = size > available && size != 0xFFFFFFFF;
      const std::size_t frameBytes = 2 * static_cast<std::size_t>(audio.channels);
      // Dividing first drops a partial frame: 10 stereo bytes make 10 / 4 = 2 frames, so 4
      // samples.
      const std::size_t usable = std::min(size, available) / frameBytes * audio.channels;
      const char* data = chunk + 8;
      // Samples are used in place only when byte order matches and the address is even, as int16_t
      // access needs.
      if (std::endian::native == std::endian::little && reinterpret_cast<std::uintptr_t>(data) % 2 == 0) {
        audio.samples = {reinterpret_cast<const int16_t*>(data), usable};
      } else {
        audio.copy.resize(usable);
        for (std::size_t i = 0; i < usable; ++i) audio.copy[i] = static_cast<int16_t>(le16(data + 2 * i));
        audio.samples = audio.copy;
      }
      return;
    }
    // Chunks are padded to even length: a 5-byte body advances 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

void readAll(std::istream& in, std::vector<char>& bytes) {
  // Whole blocks at a time; the buffer grows by doubling.
  constexpr std::size_t kBlock = 1 << 16;
  std::size_t used = 0;
  if (bytes.size() < kBlock) bytes.resize(kBlock);
  while (in) {
    // A 70000-byte stream read into an empty buffer fills 65536 bytes, grows the buffer to 131072,
    // reads the other 4464 and is trimmed below.
    if (bytes.size() - used < kBlock) bytes.resize(std::max(2 * bytes.size(), used + kBlock));
    in.read(bytes.data() + used, static_cast<std::streamsize>(bytes.size() - used));
    used += static_cast<std::size_t>(in.gcount());
  }
  bytes.resize(used);
}

void readFile(const std::string& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError(path + ": cannot open");
  readAll(in, bytes);
  // Reaching the end sets the fail and eof bits too, so only bad() marks a real read error.
  if (in.bad()) throw WavError(path + ": read error");
}

namespace {

std::vector<int16_t> only16kMono(const WavAudio& audio, const std::string& name) {
  if (audio.rate != 16000 || audio.channels != 1) throw WavError(name + ": not 16-bit PCM, mono, 16000 Hz");
  // Copies the samples, because the span may point into bytes that the caller is about to free.
  return {audio.samples.begin(), audio.samples.end()};
}

}  // namespace

std::vector<int16_t> parseWav16kMono(const std::vector<char>& bytes, const std::string& name) {
  WavAudio audio;
  parseWav(bytes, name, audio);
  return only16kMono(audio, name);
}

std::vector<int16_t> readWav16kMono(const std::string& path) {
  std::vector<char> bytes;
  readFile(path, bytes);
  return parseWav16kMono(bytes, path);
}

}  // namespace features

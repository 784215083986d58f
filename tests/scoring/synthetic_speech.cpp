#include "synthetic_speech.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/support/program_output.h"

namespace quillo::scoring::testing {

using quillo::testing::runProgram;

void addFaintNoise(std::vector<int16_t>& samples, uint32_t seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<float> noise(0.0f, 30.0f);
  for (int16_t& s : samples)
    s = int16_t(std::clamp(float(s) + noise(generator), -32768.0f, 32767.0f));
}

std::vector<int16_t> speak(const std::string& text, const Voice& voice, uint32_t noiseSeed) {
  char textPath[] = "/tmp/quillo-speech-XXXXXX";
  const int fd = mkstemp(textPath);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(textPath) << text;
  char wavPath[] = "/tmp/quillo-speech-wav-XXXXXX";
  const int wavFd = mkstemp(wavPath);
  close(wavFd);
  // The text goes through a file, so nothing of it is read as an option.
  std::vector<char> ignored, raw;
  std::vector<std::string> say = {"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.wordsPerMinute)};
  if (voice.pitch != kDefaultPitch) say.insert(say.end(), {"-p", std::to_string(voice.pitch)});
  say.insert(say.end(), {"-f", textPath, "-w", wavPath});
  if (runProgram(say, ignored))
    // -R: sox dithers its 16-bit output from a fixed seed, so the same text
    // gives the same samples in every run. -V1: the few samples some voices
    // clip in the rate conversion are not worth a warning on every take.
    runProgram({"sox", "-q", "-V1", "-R", "-t", "wav", wavPath, "-r", "16000", "-b", "16", "-c", "1", "-e", "signed-integer",
         "-t", "raw", "-"},
        raw);
  std::remove(textPath);
  std::remove(wavPath);
  std::vector<int16_t> samples(raw.size() / 2);
  std::copy_n(raw.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  addFaintNoise(samples, noiseSeed);
  return samples;
}

bool writeWavAt(const std::vector<int16_t>& samples, int rate, const std::string& wavPath) {
  char rawPath[] = "/tmp/quillo-speech-raw-XXXXXX";
  const int fd = mkstemp(rawPath);
  if (fd < 0) return false;
  close(fd);
  std::ofstream(rawPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
  std::vector<char> ignored;
  const bool written = runProgram({"sox", "-q", "-V1", "-R", "-t", "raw", "-r", "16000", "-b", "16", "-c", "1", "-e",
                            "signed-integer", rawPath, "-r", std::to_string(rate), "-b", "16", wavPath},
                           ignored);
  std::remove(rawPath);
  return written;
}

}  // namespace quillo::scoring::testing

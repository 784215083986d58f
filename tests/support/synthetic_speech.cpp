#include "synthetic_speech.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "audio/wav_header.h"
#include "tests/support/speech_request.h"

namespace quillo::testing {

namespace {

// The text as espeak-ng reads it: plain, or as markup that sets the pitch
// range (which its command line has no option for) relative to its own.
std::string spokenText(const std::string& text, const Voice& voice) {
  if (voice.pitchRange == kDefaultPitchRange) return text;
  std::string escaped;
  for (char c : text) escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return "<speak><prosody range=\"" + std::to_string(voice.pitchRange * 100 / kDefaultPitchRange) + "%\">" + escaped +
         "</prosody></speak>";
}

}  // namespace

void addFaintNoise(std::vector<int16_t>& samples, uint32_t seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<float> noise(0.0f, 30.0f);
  for (int16_t& s : samples)
    s = int16_t(std::clamp(float(s) + noise(generator), -32768.0f, 32767.0f));
}

std::vector<std::string> soxWith(std::initializer_list<std::string> arguments) {
  // -R: sox dithers its 16-bit output from a fixed seed. -V1: the few samples
  // some voices clip in the rate conversion are not worth a warning on every take.
  std::vector<std::string> command = {"sox", "-q", "-V1", "-R"};
  command.insert(command.end(), arguments);
  return command;
}

std::vector<int16_t> speak(const std::string& text, const Voice& voice, const Speaking& how) {
  // The text goes through a file, so nothing of it is read as an option.
  SpeechRequest request{spokenText(text, voice), {"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.wordsPerMinute)},
                        soxWith({"-t", "wav", "speech.wav", "-r", std::to_string(how.rate), "-b", "16", "-c", "1", "-e",
                                 "signed-integer", "-t", "raw", "-"})};
  if (voice.pitch != kDefaultPitch) request.espeak.insert(request.espeak.end(), {"-p", std::to_string(voice.pitch)});
  if (voice.pitchRange != kDefaultPitchRange) request.espeak.push_back("-m");
  request.espeak.insert(request.espeak.end(), {"-f", "text", "-w", "speech.wav"});
  const std::vector<char> raw = synthesise(request);
  if (raw.empty()) return {};
  const size_t padding = size_t(how.rate) * size_t(how.paddingMs) / 1000;
  std::vector<int16_t> samples(padding + raw.size() / 2 + padding, 0);
  std::copy_n(raw.data(), raw.size() / 2 * 2, reinterpret_cast<char*>(samples.data() + padding));
  addFaintNoise(samples, how.noiseSeed);
  return samples;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  audio::WavHeader header = audio::WavHeader::defaults();
  header.setFormat(uint32_t(rate), 16);
  header.setDataSize(uint32_t(samples.size() * 2));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
  return bool(out.flush());
}

}  // namespace quillo::testing

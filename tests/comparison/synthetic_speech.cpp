/*
 * Turns a sentence into 16-bit test samples: espeak-ng speaks at its own rate, a callback gathers
 * the chunks, and the result is resampled, padded and given repeatable noise. The library's state
 * is shared by the whole process, so one mutex is held from its initialisation to the end of
 * speak.
 */
#include "synthetic_speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <random>

#include "audio/wav_header.h"
#include "resampling.h"

namespace quillo::testing {
namespace {

constexpr int kPaddingMs = 500;
constexpr double kNoiseAmplitude = 30.0;  // about -60 dB of full scale

// The vector to fill arrives as user_data, the last argument of espeak_Synth. Returning 0 lets
// synthesis go on; the closing call has a null wav.
int collect(short* wav, int count, espeak_EVENT* events) {
  if (wav != nullptr && count > 0) {
    auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
    out->insert(out->end(), wav, wav + count);
  }
  return 0;
}

int synthesisRate() {
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  return rate;
}

}  // namespace

std::vector<int16_t> speak(const std::string& sentence, const Voice& voice, int rate) {
  static std::mutex lock;
  std::lock_guard hold(lock);
  const int nativeRate = synthesisRate();
  std::vector<int16_t> native;
  espeak_SetSynthCallback(collect);
  espeak_SetVoiceByName(voice.name.c_str());
  espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
  espeak_SetParameter(espeakRANGE, voice.pitchRange, 0);
  // The size counts the terminating zero.
  espeak_Synth(sentence.c_str(), sentence.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &native);
  espeak_Synchronize();

  std::vector<int16_t> speech = asrapi::resample(native, nativeRate, rate);
  // At 16000 Hz this is 16000 * 500 / 1000 = 8000 samples on each side.
  const auto padding = static_cast<size_t>(rate * kPaddingMs / 1000);
  std::vector<int16_t> out(padding, 0);
  out.insert(out.end(), speech.begin(), speech.end());
  out.resize(out.size() + padding, 0);
  // The same noise for the same text and voice, so runs repeat.
  std::mt19937 generator(static_cast<uint32_t>(std::hash<std::string>{}(sentence + voice.name)));
  std::normal_distribution<double> noise(0.0, kNoiseAmplitude);
  for (int16_t& s : out) {
    const double v = s + noise(generator);
    // Clamped before the cast, because converting an out-of-range double to int16_t is undefined.
    s = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
  return out;
}

void writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  audio::WavHeader header = audio::WavHeader::defaults();
  header.setFormat(static_cast<uint32_t>(rate), 16);
  header.setDataSize(static_cast<uint32_t>(samples.size() * 2));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

}  // namespace quillo::testing

#include "test_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace fetest {

std::vector<int16_t> tone(double hz, int count, double amplitude) {
  std::vector<int16_t> x(count);
  for (int i = 0; i < count; ++i) {
    x[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / 16000.0)));
  }
  return x;
}

std::vector<int16_t> noise(int count, double amplitude, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0.0, amplitude);
  std::vector<int16_t> x(count);
  for (auto& v : x) v = static_cast<int16_t>(std::clamp(std::lround(gauss(random)), -32768L, 32767L));
  return x;
}

std::vector<int16_t> speechLike(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> floor(0.0, 30.0);
  std::uniform_real_distribution<double> pitch(100.0, 220.0);
  std::vector<int16_t> x(count);
  double phase = 0;
  const int syllable = 4000;  // 250 ms: 160 ms voiced, 90 ms pause
  double f0 = pitch(random);
  for (int i = 0; i < count; ++i) {
    const int at = i % syllable;
    if (at == 0) f0 = pitch(random);
    double v = floor(random);
    if (at < 2560 && i > 8000 && i < count - 8000) {
      const double f = f0 * (1.0 + 0.1 * at / 2560.0);
      phase += 2 * std::numbers::pi * f / 16000.0;
      const double envelope = std::sin(std::numbers::pi * at / 2560.0);
      for (int h = 1; h <= 12; ++h) v += envelope * 6000.0 / h * std::sin(h * phase);
    }
    x[i] = static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
  }
  return x;
}

std::vector<char> wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<int16_t> samples) {
  std::vector<char> out;
  const auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto tagText = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tagText("RIFF");
  put(36 + 2 * samples.size(), 4);
  tagText("WAVE");
  tagText("LIST");  // a chunk to skip
  put(3, 4);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  tagText("fmt ");
  put(16, 4);
  put(tag, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  tagText("data");
  put(2 * samples.size(), 4);
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace fetest

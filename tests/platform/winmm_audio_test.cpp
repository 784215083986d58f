// Playback and recording through winmm against the tests' audio server
// (Wine's PulseAudio driver): known audio played into the default sink comes
// back from its monitor, the default source, byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave/system_wave_in.h"
#include "platform/waveout/system_wave_out.h"

namespace quillo::platform {
namespace {

using namespace std::chrono_literals;

// 16-bit audio with no silent sample in it, so its start is unmistakable.
std::vector<char> knownAudio(int samples) {
  std::mt19937 random(7919);
  std::vector<char> bytes(size_t(samples) * 2);
  for (int i = 0; i < samples; ++i) {
    const auto v = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 30000)(random) * (i % 2 ? 1 : -1));
    std::memcpy(&bytes[2 * size_t(i)], &v, 2);
  }
  return bytes;
}

// Where a take that starts with `audio` departs from it: silence put in
// (the audio goes on after it), audio left out (the take goes on further
// into it), or other bytes. Empty when the take holds all of it.
std::string departure(const std::vector<char>& take, size_t start, const std::vector<char>& audio) {
  const size_t length = std::min(audio.size(), take.size() - start);
  size_t at = 0;
  while (at < length && take[start + at] == audio[at]) ++at;
  if (at == audio.size()) return {};
  const char* rest = take.data() + start + at;
  const size_t left = take.size() - start - at;
  const std::string where = " after " + std::to_string(at) + " of " + std::to_string(audio.size()) + " bytes";
  size_t zeros = 0;
  while (zeros < left && rest[zeros] == 0) ++zeros;
  const size_t probe = std::min<size_t>(64, audio.size() - at);
  if (zeros > 0 && zeros + probe <= left && std::memcmp(rest + zeros, &audio[at], probe) == 0)
    return std::to_string(zeros) + " bytes of silence put in" + where;
  if (left >= probe)
    for (size_t skip = 1; at + skip + probe <= audio.size(); ++skip)
      if (std::memcmp(rest, &audio[at + skip], probe) == 0) return std::to_string(skip) + " bytes left out" + where;
  return "other bytes" + where;
}

// Plays `audio` on output device 0 and waits until all of it has played.
void play(const WaveFormat& format, std::vector<char>& audio) {
  auto device = makeSystemWaveOut()->open(0, format);
  ASSERT_TRUE(device);
  WaveBuffer buffer{audio.data(), static_cast<uint32_t>(audio.size())};
  ASSERT_TRUE(device->prepare(buffer));
  ASSERT_TRUE(device->write(buffer));
  const int64_t samples = int64_t(audio.size()) / 2;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (device->position() < samples && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(device->position(), samples);
  std::this_thread::sleep_for(200ms);
}

TEST(WinmmAudio, WhatIsPlayedComesBackFromTheMonitorByteForByte) {
  ASSERT_TRUE(std::getenv("PULSE_SERVER")) << "runs against the test daemon";
  const WaveFormat format;  // 16 kHz, 16-bit mono, as the test sink
  auto audio = knownAudio(16000);
  auto input = makeSystemWaveIn();
  ASSERT_GT(input->deviceCount(), 0);
  ASSERT_TRUE(input->supports(format));
  MessageQueue queue;
  auto device = input->open(format, queue);
  ASSERT_TRUE(device);
  std::vector<std::vector<char>> blocks(8, std::vector<char>(3200));
  std::vector<WaveBuffer> buffers(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    buffers[i] = {blocks[i].data(), static_cast<uint32_t>(blocks[i].size())};
    ASSERT_TRUE(device->prepare(buffers[i]));
    ASSERT_TRUE(device->add(buffers[i]));
  }
  ASSERT_TRUE(device->start());
  // A stalled capture ends the wait instead of hanging the test.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(50ms);
    if (!done) queue.postQuit();
  });
  std::thread player([&] {
    std::this_thread::sleep_for(300ms);
    play(format, audio);
  });
  std::vector<char> take;
  ThreadMessage message;
  while (take.size() < audio.size() + 16000 && queue.waitMessage(message)) {
    auto* buffer = reinterpret_cast<WaveBuffer*>(message.param2);
    take.insert(take.end(), buffer->data, buffer->data + buffer->bytesRecorded);
    device->add(*buffer);
  }
  done = true;
  watchdog.join();
  player.join();
  device->reset();

  size_t start = 0;
  while (start < take.size() && take[start] == 0) ++start;
  start -= start % 2;
  ASSERT_LE(start + audio.size(), take.size()) << "the played audio did not all come back";
  EXPECT_EQ(departure(take, start, audio), "");
  for (size_t i = start + audio.size(); i < take.size(); ++i) ASSERT_EQ(take[i], 0) << i;
}

}  // namespace
}  // namespace quillo::platform

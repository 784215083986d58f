// The microphone volume's search over a mixer laid out in memory.
#include <gtest/gtest.h>

#include "audio/microphone_volume.h"
#include "platform/mixer/memory_mixer.h"
#include "tests/support/environment.h"

// The causes of refusals are read from the trace on standard error.
static const bool traceToStderr = (quillo::testing::setEnvironment("QUILLO_TRACE", "stderr"), true);

namespace quillo::audio {
namespace {

using platform::kMixerSourceMicrophone;
using platform::kMixerSourceUndefined;
using platform::MemoryMixer;
using platform::MemoryMixerLayout;
using platform::MemoryMixerLine;

// Puts MicrophoneVolume over a MemoryMixer laid out by each test, calls set and get, then reads
// the mixer's own layout to see what was written. The volume object owns the mixer, so a reference
// kept to it is good only while that object lives. Lines start at 100 and the searches write 4321,
// which tells a written line from an untouched one. Tracing is switched on before any test runs,
// because one test compares the text on standard error.
struct Search {
  const char* what;
  MemoryMixerLayout layout;
  int acted;  // the line set and read: -1 the destination, else a source index
};

MemoryMixerLine line(uint32_t type, const char* name, uint32_t volume = 100) { return {type, name, true, volume}; }

TEST(MicrophoneVolume, ActsOnTheMicrophoneLineOrTheLineExaminedLast) {
  // In these rows the leading flags mean a mixer is present, opens, and accepts values. Without a
  // microphone the search ends on the last source: Line In and CD give index 1. An empty list
  // leaves the destination, -1.
  const Search cases[] = {
      {"microphone among the sources",
       {true, false, false, line(7, "Recording"),
        {line(kMixerSourceUndefined, "Line In"), line(kMixerSourceMicrophone, "Mic"), line(kMixerSourceUndefined, "CD")}},
       1},
      {"no microphone: the last source",
       {true, false, false, line(7, "Recording"),
        {line(kMixerSourceUndefined, "Line In"), line(kMixerSourceUndefined, "CD")}},
       1},
      {"no sources: the destination itself", {true, false, false, line(7, "Recording"), {}}, -1},
  };
  for (const auto& c : cases) {
    auto mixer = std::make_unique<MemoryMixer>(c.layout);
    // Taken before the move: ownership passes on, but the mixer stays at the same address.
    MemoryMixer& memory = *mixer;
    MicrophoneVolume volume(std::move(mixer));
    volume.set(4321);
    EXPECT_EQ(volume.get(), 4321) << c.what;
    auto& layout = memory.layout();
    // Starts at -1 so the destination is checked too. Without the cast, -1 would be compared as a
    // huge unsigned number and the loop would not run.
    for (int i = -1; i < static_cast<int>(layout.sources.size()); ++i) {
      const uint32_t expected = i == c.acted ? 4321 : 100;
      EXPECT_EQ(i < 0 ? layout.waveIn->volume : layout.sources[i].volume, expected) << c.what << ", line " << i;
    }
    EXPECT_EQ(memory.openDevices(), 0) << c.what;
    // One open for set and one for get; the device is not held between calls.
    EXPECT_EQ(memory.opens(), 2) << c.what;
  }
}

TEST(MicrophoneVolume, FailuresChangeNothingAndReadAsMinusOne) {
  MemoryMixerLine noVolume = line(kMixerSourceMicrophone, "Mic");
  // The line is still found as the microphone, so the failure comes from the missing control and
  // not from the search.
  noVolume.hasVolume = false;
  const struct {
    const char* what;
    MemoryMixerLayout layout;
  } cases[] = {
      {"no mixer device", {false, false, false, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}}},
      {"the device refuses to open", {true, true, false, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}}},
      {"no recording destination", {true, false, false, std::nullopt, {}}},
      {"the line has no volume control", {true, false, false, line(7, "Recording"), {noVolume}}},
      {"values are refused", {true, false, true, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}}},
  };
  for (const auto& c : cases) {
    auto mixer = std::make_unique<MemoryMixer>(c.layout);
    MemoryMixer& memory = *mixer;
    MicrophoneVolume volume(std::move(mixer));
    volume.set(4321);
    EXPECT_EQ(volume.get(), kMicVolumeUnknown) << c.what;
    for (const auto& source : memory.layout().sources) EXPECT_EQ(source.volume, 100u) << c.what;
    EXPECT_EQ(memory.openDevices(), 0) << c.what;
  }
}

TEST(MicrophoneVolume, ARefusalTracesTheMixersCauseOnTheLineAfterItsOwn) {
  const struct {
    const char* what;
    MemoryMixerLayout layout;
    const char* traced;  // by set() and then get()
  } cases[] = {
      {"the device refuses to open",
       {true, true, false, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}},
       "Cann't open mixer\ncause: open mixer 0: refused, as arranged\n"
       "Cann't open mixer\ncause: open mixer 0: refused, as arranged\n"},
      {"values are refused",
       {true, false, true, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}},
       "Cann't set volume\ncause: set volume of Mic: refused, as arranged\n"
       "Cann't get volume\ncause: get volume of Mic: refused, as arranged\n"},
      {"no mixer device: nothing was refused",
       {false, false, false, line(7, "Recording"), {}},
       "No mixer\nNo mixer\n"},
  };
  for (const auto& c : cases) {
    // Built before the capture starts, so the compared text holds what set and get trace and
    // nothing from construction.
    MicrophoneVolume volume(std::make_unique<MemoryMixer>(c.layout));
    ::testing::internal::CaptureStderr();
    volume.set(4321);
    volume.get();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.traced) << c.what;
  }
}

TEST(MicrophoneVolume, TheHostsValueGoesThroughUnchanged) {
  auto mixer = std::make_unique<MemoryMixer>(
      MemoryMixerLayout{true, false, false, line(7, "Recording"), {line(kMixerSourceMicrophone, "Mic")}});
  MemoryMixer& memory = *mixer;
  MicrophoneVolume volume(std::move(mixer));
  // 65536 and 70000 do not fit in 16 bits; narrowing on the way would store 0 and 4464.
  for (const int32_t v : {0, 1, 65535, 65536, 70000}) {
    volume.set(v);
    EXPECT_EQ(memory.layout().sources[0].volume, static_cast<uint32_t>(v));
    EXPECT_EQ(volume.get(), v);
  }
  volume.set(-2);  // not clamped: the mixer decides
  // -2 converted to 32 unsigned bits is 4294967294, that is 0xFFFFFFFE.
  EXPECT_EQ(memory.layout().sources[0].volume, 0xFFFFFFFEu);
}

}  // namespace
}  // namespace quillo::audio

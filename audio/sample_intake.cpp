#include "sample_intake.h"

#include <cstring>
#include <new>

#include "sample_conversion.h"

namespace quillo::audio {

void SampleIntake::intake(const uint16_t* words, int32_t wordCount) {
  std::lock_guard lock(take_.lock);
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  take_.bytes.insert(take_.bytes.end(), bytes, bytes + 2 * size_t(wordCount));

  const size_t before = take_.samples.size();
  convertBlock(words, wordCount, take_.header.bitsPerSample, take_.samples);
  const int16_t* block = take_.samples.data() + before;
  const auto count = static_cast<int32_t>(take_.samples.size() - before);

  if (store_.append(block, count)) {
    store_.setMarker(true, static_cast<int32_t>(store_.allSamples().size()));
  } else if (host_.autoStopEnabled()) {
    host_.stopRecordingFromIntake();
  }
  host_.requestRepaint();
}

void SampleIntake::endOfRecording() {
  std::lock_guard lock(take_.lock);
  host_.trace("in quilloctrl, begin addwave\n");
  store_.setMarker(false, 0);
  host_.requestRepaint();
  take_.waveBuffer.reset();

  const auto& all = store_.allSamples();
  const auto n = static_cast<int32_t>(all.size());
  take_.waveBuffer.reset(new (std::nothrow) uint16_t[size_t(n) + 22]);
  if (take_.waveBuffer) {
    // Always 16000 Hz, 16 bits, mono: the samples are the 16-bit form of the take.
    WavHeader header = WavHeader::defaults();
    header.setDataSize(2 * uint32_t(n));
    std::memcpy(take_.waveBuffer.get(), &header, sizeof header);
    std::memcpy(take_.waveBuffer.get() + 22, all.data(), 2 * size_t(n));
  }
  host_.trace("post rec send message\n");
  take_.waveCount = n + 22;
  host_.postEndOfRecording();
  host_.trace("leave on endrecord\n");
}

}  // namespace quillo::audio

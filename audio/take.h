// The take: the recording as captured and as 16-bit samples, the header
// template of its format, and the wave the file and scoring methods work
// on. One lock guards it all: the capture thread appends under it, and every
// host-thread reader and writer holds it too, only to copy or swap (a paint
// while it draws the live layer); nothing decodes, reads or writes a file, or
// drives a device under it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "take_lock.h"
#include "wav_header.h"

namespace quillo::audio {

class Take {
 public:
  // The 16-bit words of the WAV header a recorded wave counts in front of its samples.
  static constexpr int32_t kHeaderWords = sizeof(WavHeader) / 2;

  TakeLock& lock() const QUILLO_RETURN_CAPABILITY(lock_) { return lock_; }

  // The header template: the format of the current take.
  WavHeader& header() QUILLO_REQUIRES(lock_) { return header_; }
  const WavHeader& header() const QUILLO_REQUIRES(lock_) { return header_; }

  // As captured, in the template's format.
  std::span<const uint8_t> bytes() const QUILLO_REQUIRES(lock_) {
    return {reinterpret_cast<const uint8_t*>(words_.data()), 2 * words_.size()};
  }
  // The same take as 16-bit samples.
  std::span<const int16_t> samples() const QUILLO_REQUIRES(lock_) {
    return wordsAreSamples_ ? std::span<const int16_t>(words_) : std::span<const int16_t>(converted_);
  }
  int32_t sampleCount() const QUILLO_REQUIRES(lock_) { return static_cast<int32_t>(samples().size()); }

  // Whether a wave exists: one was recorded or loaded and not lost since.
  bool hasWave() const QUILLO_REQUIRES(lock_) { return hasWave_; }
  // The wave count. A recorded wave counts the header's words and the
  // samples the recording stored; a loaded one the words of its file's
  // data; once the take is played or compared, the wave counts the samples
  // as they are then. A new recording empties the take but leaves the wave.
  int32_t waveCount() const QUILLO_REQUIRES(lock_) { return waveCount_; }

  // Room for `samples` samples and the bytes they are captured as, so
  // appends up to there do not allocate.
  void reserve(size_t samples) QUILLO_REQUIRES(lock_);
  // Empties the bytes and the samples; the header and the wave stay.
  void clear() QUILLO_REQUIRES(lock_);
  // Appends a block of `wordCount` words in the template's format and its
  // 16-bit samples; answers the samples it added.
  std::span<const int16_t> append(const uint16_t* words, int32_t wordCount) QUILLO_REQUIRES(lock_);

  // The recording of `storedSamples` ended: the wave is its samples behind
  // a header. A recording ended by the start of the next one has had its
  // samples emptied already, so the count comes from the sample store.
  void endRecording(int32_t storedSamples) QUILLO_REQUIRES(lock_) { setWave(kHeaderWords + storedSamples); }
  // A file was loaded: `header` becomes the template and the take starts
  // empty, to be filled through the intake, with a wave of its `dataWords`.
  void startLoaded(const WavHeader& header, int32_t dataWords) QUILLO_REQUIRES(lock_);
  // Played or compared: the wave counts the samples from now on.
  void countWaveInSamples() QUILLO_REQUIRES(lock_) { waveCount_ = sampleCount(); }
  // A load failed: no wave.
  void dropWave() QUILLO_REQUIRES(lock_) {
    hasWave_ = false;
    waveCount_ = 0;
  }

 private:
  void setWave(int32_t count) QUILLO_REQUIRES(lock_) {
    hasWave_ = true;
    waveCount_ = count;
  }

  mutable TakeLock lock_;
  WavHeader header_ QUILLO_GUARDED_BY(lock_) = WavHeader::defaults();
  // The captured words. Blocks of 16 bits are their own samples, so they are
  // held once; blocks of another format are converted into converted_,
  // which then holds every sample of the take.
  std::vector<int16_t> words_ QUILLO_GUARDED_BY(lock_);
  std::vector<int16_t> converted_ QUILLO_GUARDED_BY(lock_);
  bool wordsAreSamples_ QUILLO_GUARDED_BY(lock_) = true;
  bool hasWave_ QUILLO_GUARDED_BY(lock_) = false;
  int32_t waveCount_ QUILLO_GUARDED_BY(lock_) = 0;
};

}  // namespace quillo::audio

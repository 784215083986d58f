// The take as the display sees it: a window of the newest samples, how many
// were stored in all, the capacity that decides when a recording is full,
// the level and progress of the latest block, and the recording marker.
// The samples themselves are the take's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quillo::audio {

class SampleStore {
 public:
  static constexpr int32_t kWindowLength = 160000;  // 10 s at 16000 Hz
  static constexpr int32_t kDefaultCapacity = 960000;  // 60 s at 16000 Hz

  SampleStore();

  // capacity = ms × 16 when 1000 < ms < 610000; otherwise unchanged.
  void setDuration(int32_t ms);
  // capacity = ms × (rate / 1000) when ms > 1000, else (rate / 1000) × 1000.
  void setLengthAndRate(int32_t ms, int32_t rate);
  // Empties the window and the count of samples and turns the marker off;
  // capacity, level, progress and marker position stay.
  void reset();
  // Appends a block; answers whether room is left below the capacity.
  bool append(const int16_t* samples, int32_t count);

  void setMarker(bool on, int32_t position) {
    markerOn_ = on;
    markerPosition_ = position;
  }
  // Used by the progress bar's reset.
  void setLevelAndProgress(float level, float progress) {
    level_ = level;
    progress_ = progress;
  }

  // The samples appended since the last reset.
  int64_t storedCount() const { return stored_; }
  // The recent window, oldest first, as up to two contiguous runs.
  std::pair<std::span<const int16_t>, std::span<const int16_t>> recentWindow() const;
  int32_t recentLength() const { return recentLength_; }
  int32_t capacity() const { return capacity_; }
  float progress() const { return progress_; }
  float level() const { return level_; }
  bool markerOn() const { return markerOn_; }
  int32_t markerPosition() const { return markerPosition_; }

 private:
  int64_t stored_ = 0;
  // The window is a ring over ring_: recentLength_ samples ending before ringEnd_.
  // A block larger than the whole window is kept whole in oversized_ instead.
  std::vector<int16_t> ring_;
  std::vector<int16_t> oversized_;
  int32_t ringEnd_ = 0;
  int32_t recentLength_ = 0;
  int32_t capacity_ = kDefaultCapacity;
  float progress_ = 0;
  float level_ = 0;
  bool markerOn_ = false;
  int32_t markerPosition_ = 0;
};

}  // namespace quillo::audio

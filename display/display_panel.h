// The control's painted surface: waveform mode (live waveform with zoom and
// scale strip) or meter mode (progress bar, level bar, best-range mark).
// Each paint composes the picture off screen from a cached background layer
// and a live layer, and copies it to the target in one step. The panel
// holds the sample store the painters read.
//
// Paints, resizes and the host methods run on the host's thread; the sample
// store is also written by the capture thread, so the panel reads and
// writes it only under the take-store lock it is given, and a paint holds
// that lock only while it draws the live layer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/sample_store.h"
#include "audio/take_lock.h"
#include "meter_view.h"
#include "palette.h"
#include "platform/drawing/device_context.h"

namespace quillo::display {

class DisplayPanel {
 public:
  // Invalidates the whole control surface with background erase; the
  // control posts the repaint request to its window.
  using InvalidateRequest = std::function<void()>;

  DisplayPanel(audio::TakeLock& takeStoreLock, InvalidateRequest invalidate);
  virtual ~DisplayPanel();
  DisplayPanel(const DisplayPanel&) = delete;
  DisplayPanel& operator=(const DisplayPanel&) = delete;

  // Read and written under the take-store lock, which its callers hold under the owner's name.
  audio::SampleStore& store() { return store_; }
  const audio::SampleStore& store() const { return store_; }

  // The whole bounds is painted; the invalid rectangle is not used.
  void paint(platform::drawing::DeviceContext& target, const platform::drawing::Rect& bounds,
             const platform::drawing::Rect& invalid);
  // Called on every resize of the control's window.
  void resized();

  // Host methods. A true (non-zero) `bDisplay` selects waveform mode.
  void DisplayWav(int32_t bDisplay);
  void SetZoom(double val);
  double GetZoom() const { return zoom_; }
  void SetVolumSpan(int16_t nLow, int16_t nUp, const std::string& pStr);
  void SetVolumeColor(int16_t nRed, int16_t nGreen, int16_t nBlue);
  void SetProgressColor(int16_t nRed, int16_t nGreen, int16_t nBlue);
  void SetProgressString(const std::string& strprogess, const std::string& strvolume,
                         const std::string& strbest);
  void resetProgressBar();
  void setProgressBarDuration(int32_t RecordLen);

  // State as the last paint left it.
  bool waveformMode() const { return waveformMode_; }
  const platform::drawing::Rect& bounds() const { return bounds_; }
  const platform::drawing::Rect& waveformArea() const { return waveformArea_; }
  const MeterBars& meterBars() const { return bars_; }
  const MeterSettings& meterSettings() const { return meter_; }
  bool hasBackgroundCache() const { return cache_.dc != nullptr && cache_.bitmap != nullptr; }
  bool backgroundReady() const { return backgroundReady_ != 0; }

 private:
  struct BackgroundCache {
    std::unique_ptr<platform::drawing::DeviceContext> dc;
    std::shared_ptr<platform::drawing::Bitmap> bitmap;
    std::shared_ptr<platform::drawing::Bitmap> previous;  // selected in dc before bitmap
  };

  void releaseBackgroundCache();
  // Creates what is missing of the cache; answers whether it painted the background.
  bool ensureBackgroundCache(const platform::drawing::DeviceContext& target);
  void paintBackground(platform::drawing::DeviceContext& dc);
  void paintLive(platform::drawing::DeviceContext& dc) QUILLO_REQUIRES(lock_);

  audio::TakeLock& lock_;
  InvalidateRequest invalidate_;
  audio::SampleStore store_ QUILLO_GUARDED_BY(lock_);
  platform::drawing::Rect bounds_;
  platform::drawing::Rect waveformArea_;
  MeterBars bars_;
  const Palette palette_;
  BackgroundCache cache_;
  double zoom_ = 1.0;
  bool waveformMode_ = true;
  MeterSettings meter_;
  int32_t backgroundReady_ = 0;
};

}  // namespace quillo::display

#include "display_panel.h"

#include "platform/drawing/drawing_types.h"
#include "waveform_view.h"

namespace quillo::display {

using namespace platform::drawing;

DisplayPanel::DisplayPanel(audio::TakeLock& takeStoreLock, InvalidateRequest invalidate)
    : lock_(takeStoreLock), invalidate_(std::move(invalidate)) {}

DisplayPanel::~DisplayPanel() {
  releaseBackgroundCache();
  audio::TakeGuard guard(lock_);
  store_.reset();
}

void DisplayPanel::releaseBackgroundCache() {
  if (cache_.dc && cache_.bitmap && cache_.previous) cache_.dc->selectBitmap(cache_.previous);
  cache_ = {};
}

void DisplayPanel::resized() { releaseBackgroundCache(); }

bool DisplayPanel::ensureBackgroundCache(const DeviceContext& target) {
  if (cache_.dc && cache_.bitmap) return false;
  if (!cache_.dc) cache_.dc = target.createCompatible();
  if (!cache_.bitmap) {
    cache_.bitmap = target.createCompatibleBitmap(bounds_.width(), bounds_.height());
    if (cache_.bitmap) cache_.previous = cache_.dc->selectBitmap(cache_.bitmap);
  }
  paintBackground(*cache_.dc);
  return true;
}

void DisplayPanel::paintBackground(DeviceContext& dc) {
  if (waveformMode_) paintWaveformBackground(dc, bounds_, palette_);
  else paintMeterBackground(dc, bounds_, palette_);
}

void DisplayPanel::paintLive(DeviceContext& dc) {
  if (waveformMode_) paintWaveformLive(dc, waveformArea_, store_, zoom_, palette_);
  else paintMeterLive(dc, bars_, meter_, store_.progress(), store_.level(), palette_);
}

void DisplayPanel::paint(DeviceContext& target, const Rect& bounds, const Rect& /*invalid*/) {
  bounds_ = bounds;
  const int32_t w = bounds.width();
  const int32_t h = bounds.height();
  if (waveformMode_) waveformArea_ = waveformAreaFor(bounds);
  else layOutMeter(bounds, bars_);

  // The off-screen buffer uses the target's logical coordinates.
  std::unique_ptr<DeviceContext> buffer;
  std::shared_ptr<Bitmap> bufferBitmap;
  std::shared_ptr<Bitmap> bufferPrevious;
  DeviceContext* dc = &target;
  if (!target.isPrinter()) {
    const Point deviceTopLeft = target.logicalToDevice({bounds.left, bounds.top});
    const Point deviceBottomRight = target.logicalToDevice({bounds.right, bounds.bottom});
    buffer = target.createCompatible();
    bufferBitmap = target.createCompatibleBitmap(deviceBottomRight.x - deviceTopLeft.x,
                                                 deviceBottomRight.y - deviceTopLeft.y);
    if (bufferBitmap) bufferPrevious = buffer->selectBitmap(bufferBitmap);
    buffer->setMapMode(target.mapMode());
    buffer->setWindowOrigin({bounds.left, bounds.top});
    buffer->setBkColor(target.bkColor());
    buffer->fillSolid(bounds);
    dc = buffer.get();
  }

  const bool painted = ensureBackgroundCache(target);
  if (backgroundReady_ == 0 && !painted && cache_.dc) {
    paintBackground(*cache_.dc);
    backgroundReady_ = 1;
  }
  if (cache_.dc) dc->bitBlt({0, 0}, w, h, *cache_.dc, {0, 0});
  {
    // Only the live layer reads the store.
    audio::TakeGuard guard(lock_);
    paintLive(*dc);
  }

  if (buffer) {
    target.bitBlt({bounds.left, bounds.top}, w, h, *buffer, {bounds.left, bounds.top});
    if (bufferPrevious) buffer->selectBitmap(bufferPrevious);
  }
}

void DisplayPanel::DisplayWav(int32_t bDisplay) {
  backgroundReady_ = 0;
  waveformMode_ = bDisplay != 0;
  invalidate_();
  releaseBackgroundCache();
}

void DisplayPanel::SetZoom(double val) {
  if (val > 0) zoom_ = val;
  invalidate_();
}

void DisplayPanel::SetVolumSpan(int16_t nLow, int16_t nUp, const std::string& pStr) {
  meter_.bestRange.assign(nLow, nUp);
  meter_.bestRangeLabel = PanelText::fromHost(pStr);
}

void DisplayPanel::SetVolumeColor(int16_t nRed, int16_t nGreen, int16_t nBlue) {
  meter_.volumeColor = rgb(nRed, nGreen, nBlue);
}

void DisplayPanel::SetProgressColor(int16_t nRed, int16_t nGreen, int16_t nBlue) {
  meter_.progressColor = rgb(nRed, nGreen, nBlue);
}

void DisplayPanel::SetProgressString(const std::string& strprogess, const std::string& strvolume,
                                     const std::string& strbest) {
  meter_.progressLabel = PanelText::fromHost(strprogess);
  meter_.volumeLabel = PanelText::fromHost(strvolume);
  meter_.bestRangeLabel = PanelText::fromHost(strbest);
}

void DisplayPanel::resetProgressBar() {
  {
    audio::TakeGuard guard(lock_);
    store_.setLevelAndProgress(0, 0);
  }
  invalidate_();
}

void DisplayPanel::setProgressBarDuration(int32_t RecordLen) {
  // In 64 bits: a length whose milliseconds overflow 32 bits is out of range,
  // not a wrapped value that might land inside it.
  const int64_t ms = int64_t{RecordLen} * 1000;
  if (ms <= 1000 || ms >= 610000) return;
  audio::TakeGuard guard(lock_);
  store_.setDuration(static_cast<int32_t>(ms));
}

}  // namespace quillo::display

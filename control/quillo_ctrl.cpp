#include "quillo_ctrl.h"

#include <algorithm>
#include <utility>

#include "platform/system/module_path.h"
#include "platform/system/trace.h"

namespace quillo::control {

namespace {
// Room reserved ahead of a recording is bounded; longer takes grow as needed.
constexpr int64_t kMaxReservedSamples = 16'000'000;
}  // namespace

CQuilloCtrl::CQuilloCtrl(EventSink& events, std::unique_ptr<platform::WaveIn> input,
                         std::unique_ptr<platform::WaveOut> output)
    : events_(events),
      window_(platform::Apartment::current().createWindow(*this)),
      player_(std::move(output)),
      panel_(take_.lock(), [this] { window_->invalidate(true); }),
      intake_(take_, panel_.store(), *this),
      recordings_({take_, panel_.store(), intake_, moduleFolder_}),
      engine_(std::move(input), take_.lock()),
      scorer_(*this, take_, moduleFolder_),
      comparer_(take_, moduleFolder_, recordings_) {
  engine_.setReceiver(this);
  const std::string path = platform::modulePathOf(reinterpret_cast<const void*>(&platform::modulePathOf));
  platform::trace("dll path: %s\n", path.c_str());
  moduleFolder_ = platform::folderOf(path);
}

CQuilloCtrl::~CQuilloCtrl() {
  showOnScreen(false);  // the apartment stops watching the window's connection
  // Then, in reverse order of declaration, the comparer and the scorer, and
  // the capture engine, which closes a running recording and joins its
  // thread before the panel and the stores go.
}

void CQuilloCtrl::trace(const char* text) { platform::trace("%s", text); }

void CQuilloCtrl::reserveForCapacity() {
  take_.reserve(static_cast<size_t>(std::clamp<int64_t>(panel_.store().capacity(), 0, kMaxReservedSamples)));
}

bool CQuilloCtrl::stopRecordingLocked() {
  if (!recording_) return false;
  engine_.stop();
  intake_.endOfRecording();
  recording_ = false;
  return true;
}

void CQuilloCtrl::StopRecord() {
  {
    audio::TakeGuard guard(take_.lock());
    if (!stopRecordingLocked()) return;
  }
  engine_.settle();
}

void CQuilloCtrl::stopRecordingFromIntake() {
  // On the capture thread, inside the intake, which holds the take-store
  // lock; the engine settles once the thread has released it.
  take_.lock().assertHeld();
  stopRecordingLocked();
}

void CQuilloCtrl::postEndOfRecording() {
  if (engine_.onCaptureThread()) endOfRecordingDue_ = true;
  else window_->post(kEndOfRecordingMessage);
}

void CQuilloCtrl::automaticStopClosed() {
  if (std::exchange(endOfRecordingDue_, false)) window_->post(kEndOfRecordingMessage);
}

// Emptying the stores and stopping a running recording happen under one
// hold of the lock, so no block of the old recording lands in between.
bool CQuilloCtrl::emptyAndStop() {
  audio::TakeGuard guard(take_.lock());
  take_.clear();
  return stopRecordingLocked();
}

void CQuilloCtrl::StartRecord(int32_t time) {
  if (emptyAndStop()) engine_.settle();
  {
    audio::TakeGuard guard(take_.lock());
    autoStop_ = time != 0;
    panel_.store().setDuration(time);
    panel_.store().reset();
    take_.header().formatCode = 1;
    take_.header().channels = 1;
    take_.header().setFormat(16000, 16);
    panel_.store().setMarker(false, 0);
    reserveForCapacity();
    // Before the first block, which may already fill the store and stop the recording.
    recording_ = true;
  }
  engine_.start();
}

void CQuilloCtrl::NewStartRecord(int32_t nMiniSecond, int32_t nSampleHz, int32_t nbits) {
  if (emptyAndStop()) engine_.settle();
  if (nbits != 8 && nbits != 16 && nbits != 32) return;

  {
    audio::TakeGuard guard(take_.lock());
    autoStop_ = nMiniSecond > 0;
    panel_.store().setLengthAndRate(nMiniSecond, nSampleHz);
    panel_.store().reset();
    panel_.store().setMarker(false, 0);
    take_.header().setFormat(static_cast<uint32_t>(nSampleHz), static_cast<uint16_t>(nbits));
    take_.header().channels = 1;
    take_.header().formatCode = nbits == 32 ? 3 : 1;
    reserveForCapacity();
    recording_ = true;
  }
  engine_.start(nSampleHz, nbits);
}

std::string CQuilloCtrl::recordingFault() { return engine_.fault(); }

void CQuilloCtrl::onMessage(uint32_t message, uintptr_t, intptr_t) {
  if (message != kEndOfRecordingMessage) return;
  platform::trace("Get RecSend Message\n");
  events_.fireEvent(kEventEndReco);
}

// Playback runs on timer 0, every 10 ms; it is the control's only timer.
namespace {
constexpr uint32_t kPlaybackTimer = 0;
constexpr uint32_t kPlaybackPeriodMs = 10;
}  // namespace

void CQuilloCtrl::StartPlay() {
  // The samples are copied under the take-store lock; the device is driven without it.
  std::vector<int16_t> samples;
  int32_t rate;
  {
    audio::TakeGuard guard(take_.lock());
    if (take_.sampleCount() <= 20) return;
    take_.countWaveInSamples();
    samples.assign(take_.samples().begin(), take_.samples().end());
    rate = static_cast<int32_t>(take_.header().sampleRate);
  }
  if (playing_) {  // a restart: the interrupted playback raises no event
    player_.pause();
    window_->killTimer(kPlaybackTimer);
    playing_ = false;
  }
  playing_ = true;
  player_.setRate(rate);
  player_.play(std::move(samples));
  window_->setTimer(kPlaybackTimer, kPlaybackPeriodMs);
}

void CQuilloCtrl::StopPlay() {
  playing_ = false;
  window_->killTimer(kPlaybackTimer);
  player_.pause();
  events_.fireEvent(kEventEndPlay);
}

// The end mark is read at every tick: whatever changes the wave count meanwhile moves it.
void CQuilloCtrl::onTimer(uint32_t) {
  const int64_t position = player_.position();
  bool atEnd;
  {
    audio::TakeGuard guard(take_.lock());
    atEnd = position >= int64_t{take_.waveCount()} - 1;
  }
  if (!atEnd) return;
  playing_ = false;
  window_->killTimer(kPlaybackTimer);
  StopPlay();
}


}  // namespace quillo::control

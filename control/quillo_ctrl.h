// The control: all state of one embedding, the scriptable methods, and the
// window through which the capture thread reaches the host's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/capture_engine.h"
#include "audio/microphone_volume.h"
#include "audio/player.h"
#include "audio/sample_intake.h"
#include "audio/sample_store.h"
#include "audio/take.h"
#include "display/display_panel.h"
#include "platform/apartment/apartment.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/window_surface.h"
#include "platform/waveout/wave_out.h"
#include "recordings/recordings.h"
#include "scoring/comparison/reference_comparer.h"
#include "scoring/sentence_scorer.h"

namespace quillo::control {

// Where the control's events go: the connection point of its COM object.
class EventSink {
 public:
  virtual void fireEvent(int32_t dispid) = 0;

 protected:
  ~EventSink() = default;
};

inline constexpr int32_t kEventEndReco = 1;
inline constexpr int32_t kEventEndPlay = 2;
// The end-of-recording message: user-message base 1024 + 1000.
inline constexpr uint32_t kEndOfRecordingMessage = 2024;

class CQuilloCtrl final : private platform::WindowProc, private audio::IntakeHost, private audio::SampleReceiver,
                          private scoring::ScorerHost {
 public:
  explicit CQuilloCtrl(EventSink& events, std::unique_ptr<platform::WaveIn> input = platform::makeWaveIn(),
                       std::unique_ptr<platform::WaveOut> output = platform::makeWaveOut());
  ~CQuilloCtrl();
  CQuilloCtrl(const CQuilloCtrl&) = delete;
  CQuilloCtrl& operator=(const CQuilloCtrl&) = delete;

  // Recording.
  void StartRecord(int32_t time);
  void StopRecord();
  void NewStartRecord(int32_t nMiniSecond, int32_t nSampleHz, int32_t nbits);

  // Playback.
  void StartPlay();
  void StopPlay();

  // Files: WAV, the take history, web loading, MP3.
  bool SaveWaveToFile(const std::string& filename) { return recordings_.SaveWaveToFile(filename); }
  bool LoadWaveFile(const std::string& filename) { return recordings_.LoadWaveFile(filename); }
  int32_t GetWavLength(const std::string& strWavfile) { return recordings_.GetWavLength(strWavfile); }
  bool SaveThisWave() { return recordings_.SaveThisWave(); }
  std::string SaveAsFile(const std::string& strFilename) { return recordings_.SaveAsFile(strFilename); }
  int32_t SaveWav(const std::string& strFilename) { return recordings_.SaveWav(strFilename); }
  std::string SaveAll() { return recordings_.SaveAll(); }
  int32_t GetSavedWavNumber() { return recordings_.GetSavedWavNumber(); }
  std::string GetWavName(int32_t index) { return recordings_.GetWavName(index); }
  bool ResetWaveIndex() { return recordings_.ResetWaveIndex(); }
  void ClearHistory() { recordings_.ClearHistory(); }
  int32_t DeleteWaveFile(const std::string& wavefile) { return recordings_.DeleteWaveFile(wavefile); }
  std::string SaveAsMp3(const std::string& strFilename) { return recordings_.SaveAsMp3(strFilename); }
  int32_t SaveMp3(const std::string& strFilename) { return recordings_.SaveMp3(strFilename); }
  bool WavToMP3(const std::string& inputFileName, const std::string& outputFileName) {
    return recordings_.WavToMP3(inputFileName, outputFileName);
  }

  // Sentence recognition, word scores and intonation.
  bool ASRInit() { return scorer_.ASRInit(); }
  void ASRRelease() { scorer_.ASRRelease(); }
  void ASRInputSentence(int32_t count, const std::string& sen1, const std::string& sen2, const std::string& sen3,
                        const std::string& sen4) {
    scorer_.ASRInputSentence(count, sen1, sen2, sen3, sen4);
  }
  void ASRInputSentenceWithPron(int32_t count, const std::string& sen1, const std::string& sen2,
                                const std::string& sen3, const std::string& sen4) {
    scorer_.ASRInputSentenceWithPron(count, sen1, sen2, sen3, sen4);
  }
  void ASRDoASR() { scorer_.ASRDoASR(); }
  int32_t ASRGetCorrectOne() { return scorer_.ASRGetCorrectOne(); }
  int32_t ASRGetScore() { return scorer_.ASRGetScore(); }
  int32_t ASRGetWordCount() { return scorer_.ASRGetWordCount(); }
  int32_t ASRGetWordScore(int32_t index) { return scorer_.ASRGetWordScore(index); }
  std::string ASRGetCorrectStr() { return scorer_.ASRGetCorrectStr(); }
  void ASRInputIntonation(int16_t nCount, float sen1, float sen2, float sen3, float sen4) {
    scorer_.ASRInputIntonation(nCount, sen1, sen2, sen3, sen4);
  }
  int32_t ASRGetIntonationScore() { return scorer_.ASRGetIntonationScore(); }
  std::string ASRGetWordProsody(int16_t WordID, int16_t SubWordNum) { return scorer_.ASRGetWordProsody(WordID, SubWordNum); }
  std::string ASRGetWordPattern(int16_t WordID) { return scorer_.ASRGetWordPattern(WordID); }

  // Reference comparison.
  bool CMPInit() { return comparer_.CMPInit(); }
  void CMPRelease() { comparer_.CMPRelease(); }
  bool CMPInput(const std::string& sen, const std::string& ref) { return comparer_.CMPInput(sen, ref); }
  bool CMPDoASR() { return comparer_.CMPDoASR(); }
  int32_t CMPGetAccuracyScore() { return comparer_.CMPGetAccuracyScore(); }
  int32_t CMPGetPitchScore() { return comparer_.CMPGetPitchScore(); }
  int32_t CMPGetSpeedScore() { return comparer_.CMPGetSpeedScore(); }
  int32_t CMPGetWordCount() { return comparer_.CMPGetWordCount(); }
  int32_t CMPGetWordScore(int32_t index) { return comparer_.CMPGetWordScore(index); }
  std::string CMPGetCorrectStr() { return comparer_.CMPGetCorrectStr(); }

  // Display.
  void DisplayWav(bool BDISPLAY) { panel_.DisplayWav(BDISPLAY); }
  void SetZoom(double val) { panel_.SetZoom(val); }
  double GetZoom() { return panel_.GetZoom(); }
  void SetVolumSpan(int16_t nLow, int16_t nUp, const std::string& pStr) { panel_.SetVolumSpan(nLow, nUp, pStr); }
  void SetVolumeColor(int16_t nRed, int16_t nGreen, int16_t nBlue) { panel_.SetVolumeColor(nRed, nGreen, nBlue); }
  void SetProgressColor(int16_t nRed, int16_t nGreen, int16_t nBlue) { panel_.SetProgressColor(nRed, nGreen, nBlue); }
  void SetProgressString(const std::string& strprogess, const std::string& strvolume, const std::string& strbest) {
    panel_.SetProgressString(strprogess, strvolume, strbest);
  }
  void resetProgressBar() { panel_.resetProgressBar(); }
  void setProgressBarDuration(int32_t RecordLen) { panel_.setProgressBarDuration(RecordLen); }

  // The system: microphone level, the learner's folders, the command interpreter.
  void SetMicVolume(int32_t volume);
  int32_t GetMicVolume();
  std::string GetUserDir();
  bool CreateUserDir(const std::string& strName);
  int32_t RunDosCommand(const std::string& commandstr);
  float GetInfo();

  // The control's window: a host sizes it, and every paint lands in its
  // pixels, which the host shows on screen or saves.
  void resizeWindow(int32_t width, int32_t height);
  std::shared_ptr<const platform::drawing::Bitmap> windowPixels() const { return windowPixels_; }
  uint64_t paintCount() const { return paintCount_; }
  // Called after every paint of the window, on the host's thread.
  void onWindowPainted(std::function<void()> painted) { painted_ = std::move(painted); }
  // Shows the window on the display (when one can be reached) or hides it.
  bool showOnScreen(bool show);
  bool saveSnapshot(const std::string& pngPath) const;

  // State for hosts in C++ and for tests.
  const std::string& moduleFolder() const { return moduleFolder_; }
  audio::Take& take() { return take_; }
  audio::SampleStore& sampleStore() { return panel_.store(); }
  // Why the recording device failed the last recording; "" when it did not.
  std::string recordingFault();
  // Why the last CMPInput or CMPDoASR failed; "" after a success.
  const std::string& referenceFault() const { return comparer_.fault(); }
  display::DisplayPanel& panel() { return panel_; }
  const scoring::SentenceScorer& scorer() const { return scorer_; }
  recordings::Recordings& recordings() { return recordings_; }
  const scoring::ReferenceComparer& comparer() const { return comparer_; }
  audio::Player& player() { return player_; }
  bool playing() const { return playing_; }
  bool recording() const { return recording_; }
  bool autoStop() const { return autoStop_; }
  platform::Window& window() { return *window_; }

 private:
  // WindowProc
  void onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void onTimer(uint32_t id) override;
  void onPaint(bool erase) override;
  // IntakeHost
  bool autoStopEnabled() const override { return autoStop_; }
  void stopRecordingFromIntake() override;
  void requestRepaint() override { window_->invalidate(true); }
  void postEndOfRecording() override;
  void trace(const char* text) override;
  // ScorerHost
  void clearPlayingFlag() override { playing_ = false; }
  void loadEncoder() override { recordings_.loadEncoder(); }
  void clearHistory() override { recordings_.ClearHistory(); }
  // SampleReceiver
  void receiveSamples(const uint16_t* words, int32_t wordCount) override { intake_.intake(words, wordCount); }
  void automaticStopClosed() override;

  // Stops a running recording with its end-of-recording step; the caller
  // holds the take-store lock and settles the engine after releasing it.
  bool stopRecordingLocked() QUILLO_REQUIRES(take_.lock());
  bool emptyAndStop();
  void onScreenEvents();
  // Reserves room for a take of the store's capacity, so a recording does not allocate per block.
  void reserveForCapacity() QUILLO_REQUIRES(take_.lock());

  EventSink& events_;
  std::unique_ptr<platform::Window> window_;
  audio::Take take_;
  bool playing_ = false;
  audio::Player player_;
  display::DisplayPanel panel_;
  audio::SampleIntake intake_;
  recordings::Recordings recordings_;
  audio::CaptureEngine engine_;
  scoring::SentenceScorer scorer_;
  scoring::ReferenceComparer comparer_;
  std::string moduleFolder_;
  audio::MicrophoneVolume micVolume_{platform::makeMixer()};
  std::atomic<bool> recording_{false};
  std::atomic<bool> autoStop_{false};
  // An automatic stop's end-of-recording message, posted once the device is
  // closed; only the capture thread touches it.
  bool endOfRecordingDue_ = false;
  std::shared_ptr<platform::drawing::Bitmap> windowPixels_;
  std::unique_ptr<platform::drawing::DeviceContext> windowDc_;
  uint64_t paintCount_ = 0;
  std::function<void()> painted_;
  std::unique_ptr<platform::drawing::WindowSurface> screen_;
};

}  // namespace quillo::control

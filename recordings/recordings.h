// Everything that makes the take something to keep and share: WAV files,
// the take history, loading from disk or the web, MP3 export. One object
// per control; each of the control's file methods forwards to the member of
// the same name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "downloads.h"
#include "mp3_encoder.h"
#include "platform/dialog/save_dialog.h"
#include "take_access.h"
#include "take_history.h"

namespace quillo::recordings {

class Recordings {
 public:
  Recordings(TakeAccess access, std::unique_ptr<platform::SaveDialog> dialog = platform::makeSaveDialog(),
             platform::HttpOptions http = platform::HttpOptions::fromEnvironment())
      : access_(access), dialog_(std::move(dialog)), downloads_(http) {}

  bool SaveWaveToFile(const std::string& filename);
  // A name beginning with "http:" is downloaded; every call empties the download buffer first.
  bool LoadWaveFile(const std::string& filename);
  int32_t GetWavLength(const std::string& strWavfile);

  bool SaveThisWave();
  std::string SaveAsFile(const std::string& strFilename);
  int32_t SaveWav(const std::string& strFilename);
  std::string SaveAll();
  int32_t GetSavedWavNumber() const { return history_.count(); }
  std::string GetWavName(int32_t index) const { return history_.name(index); }
  bool ResetWaveIndex();
  void ClearHistory() { history_.clear(); }
  int32_t DeleteWaveFile(const std::string& wavefile);

  std::string SaveAsMp3(const std::string& strFilename);
  int32_t SaveMp3(const std::string& strFilename);
  bool WavToMP3(const std::string& inputFileName, const std::string& outputFileName);

  // The encoder from the module folder, as the recognizer and comparer initialisations load it.
  void loadEncoder() { encoder_.load(access_.moduleFolder); }
  bool encoderLoaded() const { return encoder_.loaded(); }

  // The shared download buffer, for the reference comparison's download.
  Downloads& downloads() { return downloads_; }
  const TakeHistory& history() const { return history_; }
  const Mp3Encoder& encoder() const { return encoder_; }

 private:
  TakeAccess access_;
  std::unique_ptr<platform::SaveDialog> dialog_;
  TakeHistory history_;
  Mp3Encoder encoder_;
  Downloads downloads_;
};

}  // namespace quillo::recordings

#include "recordings.h"

#include "mp3_export.h"
#include "platform/files/files.h"
#include "take_saves.h"
#include "wav_file.h"
#include "web_loading.h"

namespace quillo::recordings {

bool Recordings::SaveWaveToFile(const std::string& filename) { return saveWaveToFile(access_, filename); }

bool Recordings::LoadWaveFile(const std::string& filename) {
  downloads_.clear();
  return isWebAddress(filename) ? loadWebWaveFile(access_, downloads_, filename)
                                : loadLocalWaveFile(access_, filename);
}

int32_t Recordings::GetWavLength(const std::string& strWavfile) {
  downloads_.clear();
  return isWebAddress(strWavfile) ? webWavLength(downloads_, strWavfile) : localWavLength(strWavfile);
}

bool Recordings::SaveThisWave() { return saveThisWave(access_, history_); }

std::string Recordings::SaveAsFile(const std::string& strFilename) {
  return saveAsFile(access_, history_, *dialog_, strFilename);
}

int32_t Recordings::SaveWav(const std::string& strFilename) { return saveWav(access_, history_, strFilename); }

std::string Recordings::SaveAll() { return saveAll(access_, history_, *dialog_); }

bool Recordings::ResetWaveIndex() {
  history_.reset();
  return true;
}

int32_t Recordings::DeleteWaveFile(const std::string& wavefile) {
  platform::deleteFile(wavefile);
  return 0;
}

std::string Recordings::SaveAsMp3(const std::string& strFilename) {
  return saveAsMp3(access_, history_, encoder_, *dialog_, strFilename);
}

int32_t Recordings::SaveMp3(const std::string& strFilename) {
  return saveMp3(access_, history_, encoder_, strFilename);
}

bool Recordings::WavToMP3(const std::string& inputFileName, const std::string& outputFileName) {
  return wavToMp3(encoder_, inputFileName, outputFileName);
}

}  // namespace quillo::recordings

#include "mp3_export.h"

#include "platform/files/files.h"
#include "take_file_writer.h"

namespace quillo::recordings {

namespace {

// The take bytes under the header template at `wavPath`, as SaveWaveToFile writes them.
bool writeWavFor(TakeAccess& access, Mp3Encoder& encoder, const std::string& wavPath) {
  encoder.setInput(wavPath);
  const auto copy = copyTake(access.take, TakeData::bytes);
  return copy && writeTakeFile(*copy, wavPath);
}

// Converts the WAV file to `mp3Path` and deletes it: whether the MP3 was written.
bool convertAndDelete(Mp3Encoder& encoder, const std::string& wavPath, const std::string& mp3Path) {
  encoder.setOutput(mp3Path);
  const bool converted = encoder.convert();
  platform::deleteFile(wavPath);
  return converted;
}

bool haveWave(TakeAccess& access) {
  audio::TakeGuard guard(access.take.lock());
  return access.take.hasWave();
}

}  // namespace

platform::SaveDialogRequest mp3SaveRequest(const std::string& initialName) {
  return {initialName, "mp3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*||", "mp3"};
}

std::string saveAsMp3(TakeAccess& access, TakeHistory& history, Mp3Encoder& encoder, platform::SaveDialog& dialog,
                      const std::string& initialName) {
  const std::string mp3Path = dialog.ask(mp3SaveRequest(initialName));
  if (mp3Path.empty()) return {};
  const std::string wavPath = mp3Path + ".wav";
  if (!writeWavFor(access, encoder, wavPath)) return {};
  // Without the encoder the WAV file stays; with it, nothing stays when it fails.
  if (encoder.loaded() && !convertAndDelete(encoder, wavPath, mp3Path)) return {};
  history.append(wavPath);
  return wavPath;
}

int32_t saveMp3(TakeAccess& access, TakeHistory& history, Mp3Encoder& encoder, const std::string& mp3Path) {
  const std::string wavPath = mp3Path + ".wav";
  if (!haveWave(access)) return 0;  // refused without a trace
  if (!writeWavFor(access, encoder, wavPath)) return 0;
  if (encoder.loaded()) return convertAndDelete(encoder, wavPath, mp3Path) ? 1 : 0;
  history.append(wavPath);
  return 0;
}

bool wavToMp3(Mp3Encoder& encoder, const std::string& wavPath, const std::string& mp3Path) {
  encoder.setInput(wavPath);
  encoder.setOutput(mp3Path);
  return encoder.loaded() && encoder.convert();
}

}  // namespace quillo::recordings

#include "engine_settings.h"

#include <ini.h>

#include <cstdlib>
#include <cstring>

namespace asrapi {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  return folder + name;
}

int onEntry(void* user, const char* section, const char* key, const char* value) {
  auto& s = *static_cast<EngineSettings*>(user);
  const auto is = [&](const char* sec, const char* k) {
    return std::strcmp(section, sec) == 0 && std::strcmp(key, k) == 0;
  };
  const double number = std::strtod(value, nullptr);
  if (is("files", "model")) s.model = value;
  else if (is("files", "dictionary")) s.dictionary = value;
  else if (is("files", "decoder_dictionary")) s.decoderDictionary = value;
  else if (is("alignment", "band_frames")) s.bandFrames = static_cast<int>(number);
  else if (is("alignment", "band_fraction")) s.bandFraction = number;
  else if (is("accuracy", "full")) s.calibration.accuracyFull = number;
  else if (is("accuracy", "zero")) s.calibration.accuracyZero = number;
  else if (is("spectral", "full")) s.calibration.spectralFull = number;
  else if (is("spectral", "zero")) s.calibration.spectralZero = number;
  else if (is("word", "full")) s.calibration.wordFull = number;
  else if (is("word", "zero")) s.calibration.wordZero = number;
  else if (is("gate", "accuracy")) s.calibration.gateAccuracy = number;
  else if (is("pitch", "full")) s.calibration.pitchFull = number;
  else if (is("pitch", "zero")) s.calibration.pitchZero = number;
  else if (is("speed", "zero")) s.calibration.speedZero = number;
  return 1;
}

}  // namespace

std::optional<EngineSettings> readSettings(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
  EngineSettings s;
  if (ini_parse((base + kSettingsFileName).c_str(), onEntry, &s) != 0) return std::nullopt;
  s.model = joined(base, s.model);
  s.dictionary = joined(base, s.dictionary);
  s.decoderDictionary = joined(base, s.decoderDictionary);
  if (s.model.empty() || s.dictionary.empty() || s.decoderDictionary.empty()) return std::nullopt;
  return s;
}

}  // namespace asrapi

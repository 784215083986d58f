/*
 * Builds the settings from the ini file in the data folder: numbers go straight into the struct,
 * file names are resolved against the folder, and a result is returned only when all three names
 * are present. Whether the named files exist is left to whoever opens them.
 */
#include "engine_settings.h"

#include <cstdlib>
#include <fstream>

#include "featfront/plp_settings.h"
#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace asrapi {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  // An empty name must stay empty, because readSettings recognises a missing entry by it; joined
  // to the folder it would look present.
  if (name.empty() || folder.empty() || quillo::platform::isFullPath(name)) return name;
  return quillo::platform::childPath(folder, name);
}

// The file's numbers into `s`; a key the file lacks keeps the value `s` has.
void readNumbers(const featfront::PrivateProfile& ini, EngineSettings& s) {
  Calibration& c = s.calibration;
  const struct {
    const char* section;
    const char* key;
    // A reference into `s`, so the loop below writes each setting in place.
    double& value;
  } numbers[] = {
      {"alignment", "band_fraction", s.bandFraction}, {"accuracy", "full", c.accuracyFull},
      {"accuracy", "zero", c.accuracyZero},           {"spectral", "full", c.spectralFull},
      {"spectral", "zero", c.spectralZero},           {"word", "full", c.wordFull},
      {"word", "zero", c.wordZero},                   {"gate", "accuracy", c.gateAccuracy},
      {"pitch", "full", c.pitchFull},                 {"pitch", "zero", c.pitchZero},
      {"speed", "zero", c.speedZero},
  };
  for (const auto& n : numbers) {
    const std::string text = ini.getText(n.section, n.key, "");
    // Text that does not start with a number is read as 0 and replaces the earlier value.
    if (!text.empty()) n.value = std::strtod(text.c_str(), nullptr);
  }
  const std::string band = ini.getText("alignment", "band_frames", "");
  // Kept out of the table because the field is an int; a fraction is dropped, so 12.9 gives 12.
  if (!band.empty()) s.bandFrames = static_cast<int>(std::strtod(band.c_str(), nullptr));
}

}  // namespace

std::optional<EngineSettings> readSettings(const std::string& folder) {
  const std::string path = joined(folder, kSettingsFileName);
  if (!std::ifstream(path)) return std::nullopt;
  const featfront::PrivateProfile ini(path);
  EngineSettings s;
  readNumbers(ini, s);
  s.model = joined(folder, ini.getText("files", "model", ""));
  s.dictionary = joined(folder, ini.getText("files", "dictionary", ""));
  s.decoderDictionary = joined(folder, ini.getText("files", "decoder_dictionary", ""));
  if (s.model.empty() || s.dictionary.empty() || s.decoderDictionary.empty()) return std::nullopt;
  return s;
}

}  // namespace asrapi

// The settings of the data folder: where the acoustic model and the
// dictionary are, and the calibration of the four scores.
#pragma once

#include <optional>
#include <string>

namespace asrapi {

// Each score maps a measured quantity q linearly onto 100 at `full` and 0 at
// `zero` (clamped to 0..100). README.md gives the measurements behind the
// defaults.
struct Calibration {
  double accuracyFull = 0;    // goodness of the sentence on the take (per speech frame) giving 100
  double accuracyZero = 0;    // ... giving 0
  double spectralFull = 0;    // mean frame distance along the path giving 100
  double spectralZero = 0;    // ... giving 0
  double wordFull = 0;        // goodness of a word on the take (per frame) giving 100
  double wordZero = 0;        // ... giving 0
  double pitchFull = 0;       // rms difference of the relative contours, semitones, giving 100
  double pitchZero = 0;       // ... giving 0
  double speedZero = 0;       // |ln(take duration / reference duration)| giving 0 (0 gives 100)
  double gateAccuracy = 0;    // accuracy from which pitch and speed count in full (0: no gate)
};

struct EngineSettings {
  std::string model;       // PocketSphinx acoustic model folder
  std::string dictionary;  // CMU dictionary file
  std::string decoderDictionary;  // the decoder's starting dictionary (words are added per sentence)
  Calibration calibration;
  int bandFrames = 0;       // least half-width of the warping band, frames
  double bandFraction = 0;  // half-width as a share of the longer utterance
};

inline constexpr char kSettingsFileName[] = "asrapi.ini";

// Reads `folder`/asrapi.ini; relative file names in it resolve against the
// folder. Empty when the file is missing or lacks the model or dictionary.
std::optional<EngineSettings> readSettings(const std::string& folder);

}  // namespace asrapi

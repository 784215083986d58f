// The learner speech data set (real readings by Mandarin-L1 children and
// adults, ../shared/data/learner-speech beside the checkout): its readings,
// their speakers, and the team's split of the speakers into those we tune
// on and those we only measure on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillo::testing {

struct LearnerReading {
  std::string id;
  std::string speaker;
  int age = 0;
  std::string prompt;  // as the set has it, in capitals
  std::string audioPath;
  int fold = 0;  // the speaker's: its index among the sorted speaker ids, modulo 5

  bool heldOut() const { return fold == 4; }
  // Tuning speakers an adapted acoustic model leaves out, so scores can be
  // calibrated on speakers it did not see.
  bool calibration() const { return fold == 3; }

  bool child() const { return age <= 15; }
};

// Which readings a benchmark looks at: the tuning speakers (the calibration
// fold among them), its calibration fold alone, the held-out speakers, all.
enum class SpeakerSet { Tuning, Calibration, HeldOut, All };

class LearnerSpeech {
 public:
  // The set at `folder`; empty when it is absent or unreadable.
  static std::optional<LearnerSpeech> open(const std::string& folder);
  // The folder beside the source checkout, where CI has the set.
  static std::string defaultFolder();

  // In the set's order (by speaker, then reading).
  std::vector<LearnerReading> readings(SpeakerSet set) const;

 private:
  std::vector<LearnerReading> readings_;
};

// The reading's 16 kHz 16-bit samples (decoded by sox); empty on failure.
std::vector<int16_t> loadReading(const LearnerReading& reading);

}  // namespace quillo::testing

// The intake of recorded samples: every captured block (and a whole loaded
// file) passes through here into the take and the sample store; the
// end-of-recording step makes the take's wave.
#pragma once

#include <cstdint>

#include "sample_store.h"
#include "take.h"

namespace quillo::audio {

// What the intake needs from the control that owns it.
class IntakeHost {
 public:
  virtual bool autoStopEnabled() const = 0;
  // Stops the running recording from inside an intake call (the automatic
  // stop); the take-store lock is held, so it must not wait or sleep.
  virtual void stopRecordingFromIntake() = 0;
  virtual void requestRepaint() = 0;
  virtual void postEndOfRecording() = 0;
  virtual void trace(const char* text) = 0;

 protected:
  ~IntakeHost() = default;
};

class SampleIntake {
 public:
  SampleIntake(Take& take, SampleStore& store, IntakeHost& host) : take_(take), store_(store), host_(host) {}

  // `words` 16-bit words in the take's recording format.
  void intake(const uint16_t* words, int32_t wordCount);
  // Makes the take's wave of its samples and posts the end-of-recording message.
  void endOfRecording();

 private:
  Take& take_;
  SampleStore& store_;
  IntakeHost& host_;
};

}  // namespace quillo::audio

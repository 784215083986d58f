#include "sample_intake.h"

namespace quillo::audio {

void SampleIntake::intake(const uint16_t* words, int32_t wordCount) {
  TakeGuard guard(take_.lock());
  const std::span<const int16_t> block = take_.append(words, wordCount);
  if (store_.append(block.data(), static_cast<int32_t>(block.size()))) {
    store_.setMarker(true, static_cast<int32_t>(store_.storedCount()));
  } else if (host_.autoStopEnabled()) {
    host_.stopRecordingFromIntake();
  }
  host_.requestRepaint();
}

void SampleIntake::endOfRecording() {
  TakeGuard guard(take_.lock());
  host_.trace("in quilloctrl, begin addwave\n");
  store_.setMarker(false, 0);
  host_.requestRepaint();
  host_.trace("post rec send message\n");
  take_.endRecording(static_cast<int32_t>(store_.storedCount()));
  host_.postEndOfRecording();
  host_.trace("leave on endrecord\n");
}

}  // namespace quillo::audio

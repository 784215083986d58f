#include "take_loading.h"

#include <new>

#include "platform/system/trace.h"
#include "wav_length.h"

namespace quillo::recordings {

std::unique_ptr<uint16_t[]> allocateWaveBuffer(int64_t words) {
  std::unique_ptr<uint16_t[]> buffer;
  if (words >= 0 && words <= INT32_MAX) buffer.reset(new (std::nothrow) uint16_t[size_t(words)]);
  if (!buffer) platform::trace("alloc memory failed\n");
  return buffer;
}

void installLoadedTake(TakeAccess& access, const audio::WavHeader& header, const uint16_t* words, int32_t count) {
  access.take.startLoaded(header, count);
  access.store.reset();
  access.store.setDuration(loadDurationMs(count, header));
  // The intake also requests the repaint that shows the loaded take.
  access.intake.intake(words, count);
}

}  // namespace quillo::recordings

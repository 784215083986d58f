#include "web_loading.h"

#include <cstring>

#include "platform/system/system_error.h"
#include "platform/system/trace.h"
#include "take_loading.h"
#include "wav_length.h"

namespace quillo::recordings {

namespace {

constexpr size_t kHeaderBytes = sizeof(audio::WavHeader);

// Downloads `url`; false, with a trace, when it failed.
bool fetched(Downloads& downloads, const std::string& url) {
  std::string error;
  platform::SystemError cause;
  if (downloads.toMemory(url, &error, &cause)) return true;
  platform::trace("Cannot download %s: %s\n", url.c_str(), error.c_str());
  platform::traceCause(cause);
  return false;
}

audio::WavHeader headerOf(const std::vector<uint8_t>& body) {
  audio::WavHeader header;
  std::memcpy(&header, body.data(), kHeaderBytes);
  return header;
}

}  // namespace

bool loadWebWaveFile(TakeAccess& access, Downloads& downloads, const std::string& url) {
  if (!fetched(downloads, url)) return false;
  const auto& body = downloads.buffer();
  if (body.size() <= kHeaderBytes) {
    platform::trace("wave file %s is less then 44 byte\n", url.c_str());
    return false;
  }
  const int64_t count = int64_t(body.size() - kHeaderBytes) / 2;
  auto words = count > 0 ? allocateWaveBuffer(count) : nullptr;

  if (words) std::memcpy(words.get(), body.data() + kHeaderBytes, 2 * size_t(count));
  audio::TakeGuard guard(access.take.lock());
  const audio::WavHeader header = headerOf(body);
  if (!words) {  // 45 bytes, or no memory: the header stays replaced, the wave is gone
    access.take.header() = header;
    access.take.dropWave();
    return false;
  }
  installLoadedTake(access, header, words.get(), static_cast<int32_t>(count));
  return true;
}

int32_t webWavLength(Downloads& downloads, const std::string& url) {
  if (!fetched(downloads, url)) return 0;
  const auto& body = downloads.buffer();
  if (body.size() <= kHeaderBytes) return 0;
  return wavLengthMs(int64_t(body.size() - kHeaderBytes), headerOf(body));
}

}  // namespace quillo::recordings

#include "wav_file.h"

#include <memory>

#include "platform/files/files.h"
#include "platform/system/trace.h"
#include "take_file_writer.h"
#include "take_loading.h"
#include "wav_length.h"

namespace quillo::recordings {

namespace {
constexpr int64_t kHeaderBytes = sizeof(audio::WavHeader);
constexpr int64_t kHeaderWords = kHeaderBytes / 2;
}  // namespace

std::string inModuleFolder(const std::string& moduleFolder, const std::string& name) {
  return platform::isFullPath(name) ? name : moduleFolder + name;
}

bool saveWaveToFile(TakeAccess& access, const std::string& name) {
  platform::trace("filename:%s\n", name.c_str());
  const auto copy = copyTake(access.take, TakeData::bytes);
  return copy && writeTakeFile(*copy, inModuleFolder(access.moduleFolder, name));
}

bool loadLocalWaveFile(TakeAccess& access, const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file && !platform::isFullPath(name)) file = std::fopen((access.moduleFolder + name).c_str(), "rb");
  if (!file) {
    platform::trace("Cannot open wave file:%s\n", name.c_str());
    return false;
  }
  return loadWaveStream(access, file, name);
}

bool loadWaveStream(TakeAccess& access, std::FILE* file, const std::string& name) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> closer(file, &std::fclose);
  const int64_t size = platform::fileSize(file);
  if (size <= kHeaderBytes) {
    platform::trace("wave file %s is less then 44 byte\n", name.c_str());
    return false;
  }
  // An odd last byte is never read.
  const int64_t count = size / 2 - kHeaderWords;
  auto words = allocateWaveBuffer(count);
  if (!words) {
    audio::TakeGuard guard(access.take.lock());
    access.take.dropWave();
    return false;
  }
  // Read before taking the lock, so a recording is not held up by the disk.
  audio::WavHeader header;
  if (std::fread(&header, kHeaderBytes, 1, file) != 1) {
    platform::trace("Cannot open wave file:%s\n", name.c_str());
    return false;
  }
  // A file that shrank since its size was taken yields the words it still has.
  const size_t read = std::fread(words.get(), 2, size_t(count), file);
  audio::TakeGuard guard(access.take.lock());
  installLoadedTake(access, header, words.get(), static_cast<int32_t>(read));
  return true;
}

int32_t localWavLength(const std::string& name) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
  if (!file) return 0;
  audio::WavHeader header;
  const int64_t size = platform::fileSize(file.get());
  // Less than a header says nothing about a length.
  if (size < kHeaderBytes || std::fread(&header, kHeaderBytes, 1, file.get()) != 1) return 0;
  return wavLengthMs(size - kHeaderBytes, header);
}

}  // namespace quillo::recordings

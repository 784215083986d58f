#include "take_file_writer.h"

#include "platform/system/trace.h"

namespace quillo::recordings {

bool writeHeader(platform::ReplacementFile& file, audio::WavHeader& header, uint32_t dataSize) {
  header.setDataSize(dataSize);
  return file.write(&header, sizeof header);
}

TakeFile openTakeFile(const audio::Take& take, const std::string& path) {
  if (!take.waveBuffer) {
    platform::trace("No wave recorded\n");
    return nullptr;
  }
  std::string error;
  TakeFile file = platform::ReplacementFile::open(path, &error);
  if (!file) {
    platform::trace("Cann't open file\n");
    platform::trace("%s\n", error.c_str());
  }
  return file;
}

bool commitTakeFile(platform::ReplacementFile& file) {
  if (file.commit()) return true;
  platform::trace("Cannot write file\n");
  platform::trace("%s\n", file.error().c_str());
  return false;
}

bool writeTakeFileTraced(platform::ReplacementFile& file, audio::WavHeader& header, const void* data, size_t size) {
  // The size field is 32 bits: a take beyond 4 GiB would be cut short, so it is refused.
  if (size > UINT32_MAX) {
    platform::trace("Cannot write file\n");
    platform::trace("%s: the take is larger than a WAV file can hold\n", file.target().c_str());
    return false;
  }
  if (writeHeader(file, header, static_cast<uint32_t>(size)) && size > 0) file.write(data, size);
  return commitTakeFile(file);
}

}  // namespace quillo::recordings

#include "take_file_writer.h"

#include "platform/system/trace.h"

namespace quillo::recordings {

bool writeHeader(std::FILE* file, audio::WavHeader& header, uint32_t dataSize) {
  header.setDataSize(dataSize);
  return std::fwrite(&header, sizeof header, 1, file) == 1;
}

bool closeWritten(std::FILE* file) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && flushed;
}

bool writeTakeFile(std::FILE* file, audio::WavHeader& header, const void* data, size_t size) {
  // The size field is 32 bits: a take beyond 4 GiB would be cut short, so it is refused.
  bool written = size <= UINT32_MAX && writeHeader(file, header, static_cast<uint32_t>(size));
  if (written && size > 0) written = std::fwrite(data, 1, size, file) == size;
  return closeWritten(file) && written;
}

std::FILE* openTakeFile(const audio::Take& take, const std::string& path) {
  if (!take.waveBuffer) {
    platform::trace("No wave recorded\n");
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) platform::trace("Cann't open file\n");
  return file;
}

bool writeTakeFileTraced(std::FILE* file, audio::WavHeader& header, const void* data, size_t size) {
  if (writeTakeFile(file, header, data, size)) return true;
  platform::trace("Cannot write file\n");
  return false;
}

}  // namespace quillo::recordings

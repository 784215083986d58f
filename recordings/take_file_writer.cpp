#include "take_file_writer.h"

#include <cstring>

#include "platform/system/trace.h"

namespace quillo::recordings {

namespace {

std::vector<uint8_t> dataOf(const audio::Take& take, TakeData data) QUILLO_REQUIRES(take.lock()) {
  if (data == TakeData::bytes) return std::vector<uint8_t>(take.bytes().begin(), take.bytes().end());
  if (data == TakeData::none) return {};
  const auto samples = std::as_bytes(take.samples());
  std::vector<uint8_t> out(samples.size());
  if (!out.empty()) std::memcpy(out.data(), samples.data(), out.size());
  return out;
}

}  // namespace

std::optional<TakeCopy> copyTake(const audio::Take& take, TakeData data) {
  audio::TakeGuard guard(take.lock());
  if (!take.hasWave()) {
    platform::trace("No wave recorded\n");
    return std::nullopt;
  }
  TakeCopy copy{take.header(), dataOf(take, data)};
  // The samples are 16-bit whatever the recording's format, and the header says so.
  if (data == TakeData::samples && copy.header.bitsPerSample != 16) {
    copy.header.setFormat(copy.header.sampleRate, 16);
    copy.header.formatCode = 1;
  }
  return copy;
}

bool writeHeader(platform::ReplacementFile& file, audio::WavHeader header, uint32_t dataSize) {
  header.setDataSize(dataSize);
  return file.write(&header, sizeof header);
}

TakeFile openTakeFile(const std::string& path) {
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

bool writeTakeFile(const TakeCopy& copy, const std::string& path) {
  TakeFile file = openTakeFile(path);
  if (!file) return false;
  const size_t size = copy.data.size();
  // The size field is 32 bits: a take beyond 4 GiB would be cut short, so it is refused.
  if (size > UINT32_MAX) {
    platform::trace("Cannot write file\n");
    platform::trace("%s: the take is larger than a WAV file can hold\n", file->target().c_str());
    return false;
  }
  if (writeHeader(*file, copy.header, static_cast<uint32_t>(size)) && size > 0) file->write(copy.data.data(), size);
  return commitTakeFile(*file);
}

}  // namespace quillo::recordings

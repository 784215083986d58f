#include "take_saves.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/trace.h"
#include "take_file_writer.h"

namespace quillo::recordings {

namespace {

constexpr int64_t kHeaderBytes = sizeof(audio::WavHeader);

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File openForReading(const std::string& path) { return File(std::fopen(path.c_str(), "rb"), &std::fclose); }

// The data bytes a history file counts in a joined file's header: all after
// its header. A file that does not open, is shorter than a header, or is the
// joined file's own target (whose old bytes are being replaced) counts none.
int64_t dataBytesOf(const std::string& path, const struct stat* output) {
  struct stat entry {};
  if (output && stat(path.c_str(), &entry) == 0 && entry.st_dev == output->st_dev && entry.st_ino == output->st_ino)
    return 0;
  File in = openForReading(path);
  const int64_t size = in ? platform::fileSize(in.get()) : -1;
  return size > kHeaderBytes ? size - kHeaderBytes : 0;
}

// Copies the whole words of up to `dataBytes` bytes of `path` after its header onto `out`.
bool appendData(platform::ReplacementFile& out, const std::string& path, int64_t dataBytes) {
  int64_t bytes = dataBytes / 2 * 2;
  if (bytes <= 0) return true;
  File in = openForReading(path);
  if (!in || std::fseek(in.get(), kHeaderBytes, SEEK_SET) != 0) return true;  // vanished: skipped
  std::vector<char> chunk(size_t{1} << 16);
  while (bytes > 0) {
    const size_t got = std::fread(chunk.data(), 1, size_t(std::min<int64_t>(bytes, int64_t(chunk.size()))), in.get());
    if (got == 0) break;
    if (!out.write(chunk.data(), got)) return false;
    bytes -= int64_t(got);
  }
  return true;
}

bool saveTakeBytesTo(TakeAccess& access, TakeHistory& history, const std::string& path) {
  const auto copy = copyTake(access.take, TakeData::bytes);
  if (!copy || !writeTakeFile(*copy, path)) return false;
  history.append(path);
  return true;
}

}  // namespace

platform::SaveDialogRequest wavSaveRequest(const std::string& initialName) {
  return {initialName, "wav Files (*.wav)|*.wav|All Files (*.*)|*.*||", "WAV"};
}

bool saveThisWave(TakeAccess& access, TakeHistory& history) {
  const std::string path = history.numberedName(access.moduleFolder);
  const auto copy = copyTake(access.take, TakeData::samples);
  if (!copy || !writeTakeFile(*copy, path)) return false;
  history.append(path);
  return true;
}

std::string saveAsFile(TakeAccess& access, TakeHistory& history, platform::SaveDialog& dialog,
                       const std::string& initialName) {
  const std::string path = dialog.ask(wavSaveRequest(initialName));
  if (path.empty()) return {};
  return saveTakeBytesTo(access, history, path) ? path : std::string();
}

int32_t saveWav(TakeAccess& access, TakeHistory& history, const std::string& path) {
  return saveTakeBytesTo(access, history, path) ? 1 : 0;
}

std::string saveAll(TakeAccess& access, TakeHistory& history, platform::SaveDialog& dialog) {
  const std::string path = dialog.ask(wavSaveRequest("TEMP"));
  if (path.empty()) return {};
  const auto copy = copyTake(access.take, TakeData::none);
  if (!copy) return {};
  TakeFile out = openTakeFile(path);
  if (!out) return {};
  // An existing output listed in the history adds nothing: its old bytes are
  // what is being replaced.
  struct stat output {};
  const bool outputExists = stat(path.c_str(), &output) == 0;
  std::vector<int64_t> bytes;
  int64_t total = 0;
  for (const auto& entry : history.entries())
    total += bytes.emplace_back(dataBytesOf(entry, outputExists ? &output : nullptr));
  // The size field is 32 bits; a larger join wraps in it, as the field would.
  bool written = writeHeader(*out, copy->header, static_cast<uint32_t>(total));
  for (size_t i = 0; written && i < bytes.size(); ++i) written = appendData(*out, history.entries()[i], bytes[i]);
  // A failed write fails the commit too, which traces it.
  if (!commitTakeFile(*out)) return {};
  history.append(path);
  return path;
}

}  // namespace quillo::recordings

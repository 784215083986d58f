#include "take_history.h"

#include "platform/files/files.h"

namespace quillo::recordings {

std::string TakeHistory::numberedName(const std::string& moduleFolder) const {
  return moduleFolder + "wav_" + std::to_string(nextNumber_) + ".wav";
}

void TakeHistory::append(const std::string& path) {
  entries_.push_back(path);
  ++nextNumber_;
}

std::string TakeHistory::name(int32_t index) const {
  return index >= 0 && index < count() ? entries_[size_t(index)] : std::string();
}

void TakeHistory::reset() {
  entries_.clear();
  nextNumber_ = 1;
}

void TakeHistory::clear() {
  for (const auto& path : entries_) platform::deleteFile(path);
  reset();
}

}  // namespace quillo::recordings

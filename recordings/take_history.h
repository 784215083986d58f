// The take history: the files the history-keeping saves wrote, in order,
// and the next take number, which is always one more than their count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::recordings {

class TakeHistory {
 public:
  // "%swav_%d.wav": the module folder, "wav_", the next take number, ".wav".
  std::string numberedName(const std::string& moduleFolder) const;
  void append(const std::string& path);
  // The entry at `index`, or "" outside 0 .. count − 1.
  std::string name(int32_t index) const;
  int32_t count() const { return nextNumber_ - 1; }
  const std::vector<std::string>& entries() const { return entries_; }
  // Forgets every entry and numbers from 1 again; the files stay.
  void reset();
  // Deletes every listed file (failures ignored), then resets.
  void clear();

 private:
  std::vector<std::string> entries_;
  int32_t nextNumber_ = 1;
};

}  // namespace quillo::recordings

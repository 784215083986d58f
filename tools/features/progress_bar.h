// A one-line progress bar for a terminal, redrawn in place.
#pragma once

#include <cstddef>
#include <cstdio>

namespace features {

class ProgressBar {
 public:
  ProgressBar(std::FILE* out, std::size_t total);
  // Draws `done` of the total; draws only when the text changes.
  void show(std::size_t done);
  // Ends the line.
  void finish();

 private:
  std::FILE* out_;
  std::size_t total_;
  int lastWidth_ = -1;
  std::size_t lastDone_ = static_cast<std::size_t>(-1);
};

}  // namespace features

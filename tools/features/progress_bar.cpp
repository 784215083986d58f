/*
 * Draws a fixed-width text bar over itself: show returns to the start of the line with a carriage
 * return and no newline, so finish must come last to release the line.
 */
#include "progress_bar.h"

#include <string>

namespace features {
namespace {
constexpr int kBarWidth = 40;
}

ProgressBar::ProgressBar(std::FILE* out, std::size_t total) : out_(out), total_(total) {}

void ProgressBar::show(std::size_t done) {
  // Integer division rounds down, so 3 of 8 fills 15 of 40 cells and the bar is full only at the
  // total.
  const int width = total_ == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total_);
  if (width == lastWidth_ && done == lastDone_) return;
  lastWidth_ = width;
  lastDone_ = done;
  const std::string bar = std::string(width, '#') + std::string(kBarWidth - width, '.');
  std::fprintf(out_, "\r[%s] %zu/%zu", bar.c_str(), done, total_);
  std::fflush(out_);
}

void ProgressBar::finish() {
  std::fprintf(out_, "\n");
  std::fflush(out_);
}

}  // namespace features

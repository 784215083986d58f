// What the sentence scorer needs of the control it belongs to.
#pragma once

namespace quillo::scoring {

class ScorerHost {
 public:
  // The recognizer's start clears the control's playing flag...
  virtual void clearPlayingFlag() = 0;
  // ...and loads the MP3 encoder from the module folder.
  virtual void loadEncoder() = 0;
  // The release clears the take history as ClearHistory does.
  virtual void clearHistory() = 0;

 protected:
  ~ScorerHost() = default;
};

}  // namespace quillo::scoring

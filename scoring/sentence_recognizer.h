// The sentence recognizer as the scorer sees it: the four calls of the
// outside library "sentrec". The real one forwards to the library; tests
// put a double in its place.
#pragma once

#include <cstdint>
#include <memory>

#include "sentrec/sentrec.h"

namespace quillo::scoring {

class SentenceRecognizer {
 public:
  virtual ~SentenceRecognizer() = default;
  // Ordinal 1: non-zero when ready.
  virtual int32_t initialise(const char* dataFolder) = 0;
  // Ordinal 2.
  virtual int32_t release() = 0;
  // Ordinal 3: fills `result`, whose arrays stay valid until the next call.
  virtual int32_t recognise(const SentrecRequest& request, SentrecResult& result) = 0;
  // Ordinal 5.
  virtual int32_t addPronunciation(const char* word, const char* pronunciation) = 0;
};

// The library linked with the control.
std::unique_ptr<SentenceRecognizer> makeSentrec();

}  // namespace quillo::scoring

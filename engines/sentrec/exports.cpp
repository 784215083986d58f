// The four calls of the library over one recognizer per process.
#include <memory>

#include "recognizer.h"
#include "sentrec/sentrec.h"

namespace {
std::unique_ptr<sentrec::Recognizer>& recognizer() {
  static std::unique_ptr<sentrec::Recognizer> instance;
  return instance;
}
}  // namespace

// A second initialise while running keeps the running recognizer and
// reports it ready.
extern "C" int32_t SentrecInitialise(const char* dataFolder) {
  if (!recognizer() && dataFolder) recognizer() = sentrec::Recognizer::start(dataFolder);
  return recognizer() ? 1 : 0;
}

extern "C" int32_t SentrecRelease(void) {
  recognizer().reset();
  return 1;
}

// Without a running recognizer the result is zeroed and 0 returned.
extern "C" int32_t SentrecRecognise(const SentrecRequest* request, SentrecResult* result) {
  if (!result) return 0;
  *result = SentrecResult{};
  if (!request || !recognizer()) return 0;
  recognizer()->recognise(*request, *result);
  return 1;
}

// Returns 1 when the pronunciation was taken, 0 when it was refused or no
// recognizer runs.
extern "C" int32_t SentrecAddPronunciation(const char* word, const char* pronunciation) {
  if (!word || !pronunciation || !recognizer()) return 0;
  return recognizer()->addPronunciation(word, pronunciation) ? 1 : 0;
}

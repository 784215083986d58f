#include "sentence_recognizer.h"

namespace quillo::scoring {

namespace {

class SentrecLibrary final : public SentenceRecognizer {
 public:
  int32_t initialise(const char* dataFolder) override { return SentrecInitialise(dataFolder); }
  int32_t release() override { return SentrecRelease(); }
  int32_t recognise(const SentrecRequest& request, SentrecResult& result) override {
    return SentrecRecognise(&request, &result);
  }
  int32_t addPronunciation(const char* word, const char* pronunciation) override {
    return SentrecAddPronunciation(word, pronunciation);
  }
};

}  // namespace

std::unique_ptr<SentenceRecognizer> makeSentrec() { return std::make_unique<SentrecLibrary>(); }

}  // namespace quillo::scoring

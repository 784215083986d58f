// A stand-in for the sentence recognizer: records every call and answers
// recognitions with a scripted result.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scoring/sentence_recognizer.h"

namespace quillo::scoring::testing {

// Lets tests run a scorer without a real recognizer. The test owns a log and a script and passes
// both to the fake by reference; calls are written to the log, and each recognition copies the
// script's current values into the caller's result. Both objects must therefore outlive the fake,
// and the script may be changed between recognitions.
struct RecognizerLog {
  std::vector<std::string> initialised;  // data folders
  int released = 0;
  std::vector<std::pair<std::string, std::string>> pronunciations;
  struct Request {
    int32_t sampleCount;
    int32_t sentenceCount;
    std::vector<std::string> sentences;
    std::vector<float> intonations;
  };
  std::vector<Request> requests;
  std::function<void()> duringRecognition;  // run inside each recognition
};

// The answer of the next recognitions; its tables are owned here.
struct ScriptedResult {
  int32_t bestSentence = 0;
  int32_t sentenceScore = 0;
  int32_t intonationScore = 0;
  int32_t wordCount = 0;  // as reported, may differ from the tables' size
  std::vector<int32_t> scores{}, firstFrames{}, lastFrames{}, pitch{};
  int32_t pitchCount = -1;  // -1: the size of `pitch`
};

class FakeRecognizer final : public SentenceRecognizer {
 public:
  FakeRecognizer(RecognizerLog& log, ScriptedResult& script, int32_t initResult = 1)
      : log_(log), script_(script), initResult_(initResult) {}
  int32_t initialise(const char* dataFolder) override {
    log_.initialised.push_back(dataFolder);
    return initResult_;
  }
  // Returns the running count, so a second release gives 2.
  int32_t release() override { return ++log_.released; }
  int32_t addPronunciation(const char* word, const char* pronunciation) override {
    log_.pronunciations.emplace_back(word, pronunciation);
    return 1;
  }
  int32_t recognise(const SentrecRequest& request, SentrecResult& result) override {
    RecognizerLog::Request r{request.sampleCount, request.sentenceCount, {}, {}};
    // Reads four sentences and intonations whatever sentenceCount says, so a request must have all
    // four sentence pointers set.
    for (int k = 0; k < 4; ++k) {
      r.sentences.emplace_back(request.sentences[k]);
      r.intonations.push_back(request.intonations[k]);
    }
    log_.requests.push_back(r);
    // Runs after the request is logged and before the script is read, so the hook can inspect the
    // request and still alter the answer.
    if (log_.duringRecognition) log_.duringRecognition();
    result.bestSentence = script_.bestSentence;
    result.sentenceScore = script_.sentenceScore;
    result.intonationScore = script_.intonationScore;
    result.wordCount = script_.wordCount;
    // The result points into the script's own vectors and stays valid only until they are resized
    // or destroyed. An empty table is reported as null.
    result.wordScores = script_.scores.empty() ? nullptr : script_.scores.data();
    result.firstFrames = script_.firstFrames.empty() ? nullptr : script_.firstFrames.data();
    result.lastFrames = script_.lastFrames.empty() ? nullptr : script_.lastFrames.data();
    result.pitch = script_.pitch.empty() ? nullptr : script_.pitch.data();
    // A count of 0 or more overrides the real size, so a test can report 0 values while the table
    // holds three.
    result.pitchCount = script_.pitchCount >= 0 ? script_.pitchCount : int32_t(script_.pitch.size());
    return 1;
  }

 private:
  RecognizerLog& log_;
  ScriptedResult& script_;
  int32_t initResult_;
};

}  // namespace quillo::scoring::testing

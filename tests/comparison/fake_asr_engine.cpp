/*
 * Stands in for the engine behind a table of plain functions. Those functions take no context
 * argument, so they reach their state through instance(), log their name in calls and answer from
 * the fields a test has set. recognizeX plays both recognition calls and tells them apart by
 * whether samples is null. reset() swaps in a new object, which leaves references obtained earlier
 * dangling, while tables handed out before it keep working.
 */
#include "fake_asr_engine.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace quillo::testing {
namespace {

std::unique_ptr<FakeAsrEngine> current = std::make_unique<FakeAsrEngine>();

std::string entry(char* const* table, int32_t i) {
  return table == nullptr || table[i] == nullptr ? "<null>" : table[i];
}

int32_t setSystemDir(const char* folder) {
  auto& f = FakeAsrEngine::instance();
  f.calls.push_back("Asr_SetSystemDir");
  f.dataFolder = folder;
  return 0;
}
int32_t sysInit(int32_t) {
  FakeAsrEngine::instance().calls.push_back("Asr_SysInit");
  return FakeAsrEngine::instance().sysInitResult;
}
int32_t lineInit() {
  FakeAsrEngine::instance().calls.push_back("Asr_LineInit");
  return FakeAsrEngine::instance().lineHandle;
}
int32_t lineRelease(int32_t) {
  FakeAsrEngine::instance().calls.push_back("Asr_LineRelease");
  return 0;
}
int32_t sysRelease() {
  FakeAsrEngine::instance().calls.push_back("Asr_SysRelease");
  return 0;
}

int32_t recognizeX(int32_t line, int32_t wordCount, char* const* words, char* const* prons, const char* reference,
                   const int16_t* samples, int32_t bytes, AsrResult* result, int32_t) {
  auto& f = FakeAsrEngine::instance();
  f.calls.push_back("Asr_RecognizeX");
  if (line != f.lineHandle) return -1;
  if (samples == nullptr) {
    f.secondCallHadNulls = wordCount == 0 && words == nullptr && prons == nullptr && reference == nullptr && bytes == 0;
    f.secondCallRecordsZeroed = true;
    // Records are checked before their scores are written, and no further than wordScores reaches:
    // with two scores the third record is neither read nor filled, and with none the flag stays
    // true.
    for (size_t i = 0; i < f.wordScores.size(); ++i) {
      for (size_t b = 0; b < sizeof(AsrWordRecord); ++b) {
        if (reinterpret_cast<const uint8_t*>(&result->words[i])[b] != 0) f.secondCallRecordsZeroed = false;
      }
      result->words[i].score = f.wordScores[i];
    }
    return 0;
  }
  f.wordCount = wordCount;
  f.words.clear();
  f.prons.clear();
  for (int32_t i = 0; i < wordCount; ++i) {
    f.words.push_back(entry(words, i));
    f.prons.push_back(entry(prons, i));
  }
  f.referencePath = reference;
  // Read during the call, so a test sees what the engine would have read even if the file is later
  // replaced or deleted.
  std::ifstream in(reference, std::ios::binary);
  f.referenceBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f.samples.assign(samples, samples + bytes / 2);
  f.bytes = bytes;
  result->wordNumber = f.wordNumber == -2 ? wordCount : f.wordNumber;
  result->accuracy = f.accuracy;
  result->pitch = f.pitch;
  result->speed = f.speed;
  return 0;
}

}  // namespace

FakeAsrEngine& FakeAsrEngine::instance() { return *current; }
void FakeAsrEngine::reset() { current = std::make_unique<FakeAsrEngine>(); }
scoring::AsrEngine FakeAsrEngine::table() {
  return {setSystemDir, sysInit, lineInit, recognizeX, lineRelease, sysRelease};
}

}  // namespace quillo::testing

// The engine's exported calls over a table of lines. Handles are 1-based
// indices into the table, so they stay 32-bit on every platform. The data
// folder's settings and dictionary are read by the first Asr_SysInit and
// kept until the matching last Asr_SysRelease.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "asrapi/asrapi.h"
#include "comparison_line.h"
#include "engine_settings.h"
#include "phonetics/cmu_dictionary.h"

namespace {

using asrapi::ComparisonLine;

struct Engine {
  std::string dataFolder;
  std::optional<asrapi::EngineSettings> settings;
  std::unique_ptr<quillo::phonetics::CmuDictionary> dictionary;
  std::vector<std::unique_ptr<ComparisonLine>> lines;  // null where released
  int users = 0;  // successful Asr_SysInit calls not yet released
};

Engine& engine() {
  static Engine e;
  return e;
}

// Calls may come from any thread; one at a time.
std::mutex& engineLock() {
  static std::mutex lock;
  return lock;
}

ComparisonLine* lineOf(int32_t handle) {
  auto& lines = engine().lines;
  if (handle < 1 || static_cast<size_t>(handle) > lines.size()) return nullptr;
  return lines[static_cast<size_t>(handle) - 1].get();
}

std::string textOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

}  // namespace

extern "C" {

int32_t Asr_SetSystemDir(const char* dataFolder) {
  std::lock_guard hold(engineLock());
  engine().dataFolder = textOf(dataFolder);
  return 0;
}

int32_t Asr_SysInit(int32_t) {
  std::lock_guard hold(engineLock());
  Engine& e = engine();
  if (e.settings) {
    ++e.users;
    return 0;
  }
  auto settings = asrapi::readSettings(e.dataFolder);
  if (!settings) return -1;
  auto dictionary = std::make_unique<quillo::phonetics::CmuDictionary>(settings->dictionary);
  if (!dictionary->loaded()) return -1;
  e.settings = std::move(settings);
  e.dictionary = std::move(dictionary);
  e.users = 1;
  return 0;
}

int32_t Asr_LineInit(void) {
  std::lock_guard hold(engineLock());
  Engine& e = engine();
  if (!e.settings) return 0;
  auto line = std::make_unique<ComparisonLine>(*e.settings, *e.dictionary);
  if (!line->ready()) return 0;
  e.lines.push_back(std::move(line));
  return static_cast<int32_t>(e.lines.size());
}

int32_t Asr_RecognizeX(int32_t line, int32_t wordCount, char* const* words, char* const* prons,
                       const char* referencePath, const int16_t* samples, int32_t bytes, AsrResult* result,
                       int32_t) {
  std::lock_guard hold(engineLock());
  ComparisonLine* l = lineOf(line);
  if (l == nullptr || result == nullptr) return -1;
  if (samples == nullptr && referencePath == nullptr) {
    l->fillWords(*result);
    return 0;
  }
  std::vector<asrapi::SentenceWord> sentence;
  for (int32_t i = 0; i < wordCount; ++i) {
    sentence.push_back({words == nullptr ? std::string() : textOf(words[i]),
                        prons == nullptr ? std::string() : textOf(prons[i])});
  }
  std::vector<int16_t> take;
  if (samples != nullptr && bytes > 0) take.assign(samples, samples + bytes / 2);
  l->compare(sentence, textOf(referencePath), take, *result);
  return 0;
}

int32_t Asr_LineRelease(int32_t line) {
  std::lock_guard hold(engineLock());
  if (lineOf(line) == nullptr) return -1;
  engine().lines[static_cast<size_t>(line) - 1].reset();
  return 0;
}

int32_t Asr_SysRelease(void) {
  std::lock_guard hold(engineLock());
  Engine& e = engine();
  // Several controls in one process share the engine: it stops with the last.
  if (e.users == 0 || --e.users > 0) return 0;
  e.lines.clear();
  e.dictionary.reset();
  e.settings.reset();
  return 0;
}

}  // extern "C"

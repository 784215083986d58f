// Places the words of a sentence on an utterance by forced alignment with
// PocketSphinx: a grammar of exactly those words in order, optional silence
// and fillers between them, decoded over the whole utterance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace asrapi {

struct EngineSettings;

struct WordSpan {
  int firstFrame;  // 10 ms frames of the utterance, inclusive
  int lastFrame;
};

class WordPlacer {
 public:
  // A decoder over the settings' model and decoder dictionary. ready() is
  // false when the decoder could not start.
  explicit WordPlacer(const EngineSettings& settings);
  ~WordPlacer();
  WordPlacer(const WordPlacer&) = delete;
  WordPlacer& operator=(const WordPlacer&) = delete;
  bool ready() const { return decoder_ != nullptr; }

  // Spans of the words whose phones are given (ARPAbet, in order) over the
  // 16 kHz `samples`, one per word, or empty when the words cannot all be
  // placed (a word without phones or with phones the model lacks, or no
  // path through the grammar).
  std::vector<WordSpan> place(const std::vector<std::string>& phones, const std::vector<int16_t>& samples);

 private:
  // The decoder's word for a pronunciation, added on first use; "" when refused.
  std::string wordFor(const std::string& phones);

  ps_decoder_s* decoder_ = nullptr;
};

}  // namespace asrapi

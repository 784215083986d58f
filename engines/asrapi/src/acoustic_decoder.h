// PocketSphinx over one utterance: forced alignment of a sentence's words
// (a grammar of exactly those words in order, optional silence and fillers
// between them) and a free loop of context-independent phones, each decoded
// over the whole utterance with its acoustic scores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace asrapi {

struct EngineSettings;

// One word, phone, silence or filler of a decoding.
struct Segment {
  int firstFrame = 0;  // 10 ms frames of the utterance, inclusive
  int lastFrame = 0;
  int32_t acousticScore = 0;  // the decoder's log-likelihood units
  bool speech = false;        // a word of the sentence or a phone; not silence or a filler
  int frames() const { return lastFrame - firstFrame + 1; }
};

class AcousticDecoder {
 public:
  // A decoder over the settings' model and decoder dictionary. ready() is
  // false when the decoder could not start.
  explicit AcousticDecoder(const EngineSettings& settings);
  ~AcousticDecoder();
  AcousticDecoder(const AcousticDecoder&) = delete;
  AcousticDecoder& operator=(const AcousticDecoder&) = delete;
  bool ready() const { return decoder_ != nullptr; }

  // The alignment of the words whose phones are given (ARPAbet, in order)
  // over the 16 kHz `samples`: every segment, the words among them in
  // order. Empty when the words cannot all be placed (a word without phones
  // or with phones the model lacks, or no path through the grammar).
  std::vector<Segment> align(const std::vector<std::string>& phones, const std::vector<int16_t>& samples);
  // The best sequence of any phones over the 16 kHz `samples`.
  std::vector<Segment> phoneLoop(const std::vector<int16_t>& samples);

 private:
  // The decoder's word for a pronunciation, added on first use; "" when refused.
  std::string wordFor(const std::string& phones);
  std::vector<Segment> decode(const char* search, const std::vector<int16_t>& samples);

  ps_decoder_s* decoder_ = nullptr;
};

// The words of an alignment, in order.
std::vector<Segment> wordsOf(const std::vector<Segment>& alignment);

}  // namespace asrapi

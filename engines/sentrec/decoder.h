// One PocketSphinx decoder with the settings the recognizer needs: whole
// takes decoded in one batch (batch cepstral normalisation), no silence
// removal (frame numbers stay those of the take), a cap on the HMMs active
// per frame for speed. Its log goes to the control's trace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings.h"

struct ps_decoder_s;
struct cmd_ln_s;
struct fsg_model_s;

namespace sentrec {

// One word (or phone, in the phone loop) of a decoding: frames of 10 ms from
// the start of the take, the last one included, and its acoustic score.
struct Segment {
  std::string word;  // with any "(n)" alternative marker removed
  int32_t first = 0;
  int32_t last = 0;
  int32_t acousticScore = 0;
  bool filler = false;  // silence or noise, not a word of the grammar
  std::string entry;    // the dictionary entry, marker kept: which pronunciation was taken
  int32_t frames() const { return last - first + 1; }
};

// A take's cepstra, computed once by the decoder's front end and decoded by
// every search of a recognition: each decoding of the samples had computed
// them again.
struct Cepstra {
  std::vector<float> values;  // frame after frame
  int32_t width = 0;          // values per frame
  int32_t frames() const { return width > 0 ? int32_t(values.size()) / width : 0; }
};

class Decoder {
 public:
  // The searches a recognition uses; each stays installed until replaced,
  // so a grammar that has not changed is not built again.
  static constexpr const char* kSentenceSearch = "sentences";
  static constexpr const char* kRivalSearch = "rivals";
  static constexpr const char* kPhoneLoopSearch = "phones";
  static constexpr const char* kPhoneChainSearch = "phone chain";

  // Which senones the acoustic model scores each frame. The decoder scores
  // each frame against the best of them, so a search that keeps few states
  // alive (a chain of phones) finds its own phones fit as well as anything;
  // scored against every senone, a phone's score per frame is its distance
  // from the best-fitting sound of the model.
  enum class Senones { active, all };

  // Null when the model or `dictionary` cannot be loaded.
  static std::unique_ptr<Decoder> open(const Settings& settings, const std::string& dictionary,
                                       Senones senones = Senones::active);
  // A dictionary without words, for a decoder that only knows the words added to it.
  static const char* const kNoWords;
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool knows(const std::string& word) const;
  // The word's phones separated by spaces; "" when it is unknown.
  std::string phones(const std::string& word) const;
  // Adds `word` with ARPAbet `phones`; false when it exists or a phone is unknown.
  bool addWord(const std::string& word, const std::string& phones);

  // An empty grammar of `states` states in the decoder's log base and
  // weight, for the search named `search`.
  fsg_model_s* newGrammar(const char* search, int32_t states) const;
  // Transition score of probability p in a grammar of this decoder.
  int32_t logProbability(double p) const;
  // How far below the best path a search keeps paths alive.
  enum class Pruning {
    standard,  // the decoder's default beams
    // Beams that hardly prune, for the sentences: where a word was not
    // said, the paths through it fall so far behind paths still in the words
    // before that the default beams pruned them all, and the decoding ended
    // without the sentence's last words. A few sentences keep few paths
    // alive anyway.
    wide,
  };
  // Installs `grammar` (taking it over) as the search it was made for.
  bool useGrammar(fsg_model_s* grammar, Pruning pruning);

  // The cepstra of the whole take.
  Cepstra cepstra(const std::vector<int16_t>& samples);
  // Decodes the whole take with one search; empty when it found nothing.
  std::vector<Segment> decode(const char* search, const Cepstra& take);

 private:
  Decoder(cmd_ln_s* config, ps_decoder_s* ps) : config_(config), ps_(ps) {}
  void setBeams(double beam, double phoneBeam, double wordBeam);
  cmd_ln_s* config_;
  ps_decoder_s* ps_;
};

}  // namespace sentrec

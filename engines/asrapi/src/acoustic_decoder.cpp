#include "word_placer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <mutex>

#include "engine_settings.h"
#include "engines/signal/dither.h"

namespace asrapi {
namespace {

// PocketSphinx logs hundreds of lines per start; the engine shows nothing.
void silenceLogging() {
  static std::once_flag once;
  std::call_once(once, [] { err_set_logfp(nullptr); });
}

constexpr char kSearch[] = "sentence";

}  // namespace

WordPlacer::WordPlacer(const EngineSettings& settings) {
  silenceLogging();
  // Batch normalisation over the whole utterance; silence kept, so frame
  // numbers stay those of the utterance. No noise removal: on a clean
  // digital reference its noise-floor estimate swallows the speech and the
  // words cannot be placed.
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", settings.model.c_str(), "-dict",
                                 settings.decoderDictionary.c_str(), "-cmn", "batch", "-remove_silence", "no",
                                 "-remove_noise", "no", "-bestpath", "no", nullptr);
  if (config == nullptr) return;
  decoder_ = ps_init(config);
  cmd_ln_free_r(config);
}

WordPlacer::~WordPlacer() {
  if (decoder_ != nullptr) ps_free(decoder_);
}

std::string WordPlacer::wordFor(const std::string& phones) {
  // One decoder word per distinct pronunciation, named after its phones, so
  // given pronunciations and repeated words need no bookkeeping.
  std::string word = "_" + phones;
  for (char& c : word) {
    if (c == ' ') c = '_';
  }
  char* known = ps_lookup_word(decoder_, word.c_str());
  if (known != nullptr) {
    ckd_free(known);
    return word;
  }
  if (ps_add_word(decoder_, word.c_str(), phones.c_str(), TRUE) < 0) return {};
  return word;
}

std::vector<WordSpan> WordPlacer::place(const std::vector<std::string>& phones, const std::vector<int16_t>& samples) {
  if (decoder_ == nullptr || phones.empty() || samples.empty()) return {};
  std::vector<std::string> words;
  for (const std::string& p : phones) {
    words.push_back(p.empty() ? std::string() : wordFor(p));
    if (words.back().empty()) return {};
  }
  const auto states = static_cast<int32>(words.size() + 1);
  fsg_model_t* grammar = fsg_model_init(kSearch, ps_get_logmath(decoder_), 1.0f, states);
  grammar->start_state = 0;
  grammar->final_state = states - 1;
  for (int32 i = 0; i + 1 < states; ++i) {
    fsg_model_trans_add(grammar, i, i + 1, 0, fsg_model_word_add(grammar, words[static_cast<size_t>(i)].c_str()));
  }
  const bool set = ps_set_fsg(decoder_, kSearch, grammar) == 0 && ps_set_search(decoder_, kSearch) == 0;
  fsg_model_free(grammar);
  if (!set) return {};

  if (ps_start_utt(decoder_) < 0) return {};
  // Runs of exact zeros (a clean digital recording's pauses) break the alignment.
  const std::vector<int16_t> speech = quillo::engines::dithered(samples.data(), samples.size());
  ps_process_raw(decoder_, speech.data(), speech.size(), FALSE, TRUE);
  ps_end_utt(decoder_);

  std::vector<WordSpan> spans;
  for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
    const char* word = ps_seg_word(seg);
    if (word == nullptr || word[0] != '_') continue;  // silence and fillers
    int first = 0;
    int last = 0;
    ps_seg_frames(seg, &first, &last);
    spans.push_back({first, last});
  }
  if (spans.size() != words.size()) return {};
  return spans;
}

}  // namespace asrapi

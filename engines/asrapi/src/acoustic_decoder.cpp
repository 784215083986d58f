#include "acoustic_decoder.h"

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

constexpr char kSentenceSearch[] = "sentence";
constexpr char kPhoneSearch[] = "phones";

// Sentence words are named after their phones with a leading "_"; the phone
// loop's phones are the model's names; silence is "SIL" or "<sil>", fillers
// are bracketed ("<s>", "[NOISE]", "+NSN+"), a null transition "(NULL)".
bool isSpeech(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '<' || name[0] == '[' || name[0] == '+' || name[0] == '(')
    return false;
  return std::string(name) != "SIL";
}

}  // namespace

AcousticDecoder::AcousticDecoder(const EngineSettings& settings) {
  silenceLogging();
  // Batch normalisation over the whole utterance; silence kept, so frame
  // numbers stay those of the utterance. No noise removal: on a clean
  // digital reference its noise-floor estimate swallows the speech and the
  // words cannot be placed. Beams that hardly prune: where the sentence was
  // not said, the default beams prune every path through its last words and
  // the alignment ends without them. The phone loop uses context-independent
  // phones, which keeps it fast.
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", settings.model.c_str(), "-dict",
                                 settings.decoderDictionary.c_str(), "-cmn", "batch", "-remove_silence", "no",
                                 "-remove_noise", "no", "-bestpath", "no", "-allphone_ci", "yes", "-beam", "1e-100",
                                 "-pbeam", "1e-100", "-wbeam", "1e-100", nullptr);
  if (config == nullptr) return;
  decoder_ = ps_init(config);
  cmd_ln_free_r(config);
  // Without a phone language model every phone may follow every other.
  if (decoder_ != nullptr && ps_set_allphone(decoder_, kPhoneSearch, nullptr) != 0) {
    ps_free(decoder_);
    decoder_ = nullptr;
  }
}

AcousticDecoder::~AcousticDecoder() {
  if (decoder_ != nullptr) ps_free(decoder_);
}

std::string AcousticDecoder::wordFor(const std::string& phones) {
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

std::vector<Segment> AcousticDecoder::decode(const char* search, const std::vector<int16_t>& samples) {
  std::vector<Segment> segments;
  if (ps_set_search(decoder_, search) != 0 || ps_start_utt(decoder_) < 0) return segments;
  // Runs of exact zeros (a clean digital recording's pauses) break the alignment.
  const std::vector<int16_t> speech = quillo::engines::dithered(samples.data(), samples.size());
  ps_process_raw(decoder_, speech.data(), speech.size(), FALSE, TRUE);
  ps_end_utt(decoder_);
  for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
    Segment s;
    ps_seg_frames(seg, &s.firstFrame, &s.lastFrame);
    int32 language = 0;
    int32 backoff = 0;
    ps_seg_prob(seg, &s.acousticScore, &language, &backoff);
    s.speech = isSpeech(ps_seg_word(seg));
    segments.push_back(s);
  }
  return segments;
}

std::vector<Segment> AcousticDecoder::align(const std::vector<std::string>& phones,
                                            const std::vector<int16_t>& samples) {
  if (decoder_ == nullptr || phones.empty() || samples.empty()) return {};
  std::vector<std::string> words;
  for (const std::string& p : phones) {
    words.push_back(p.empty() ? std::string() : wordFor(p));
    if (words.back().empty()) return {};
  }
  const auto states = static_cast<int32>(words.size() + 1);
  fsg_model_t* grammar = fsg_model_init(kSentenceSearch, ps_get_logmath(decoder_), 1.0f, states);
  grammar->start_state = 0;
  grammar->final_state = states - 1;
  for (int32 i = 0; i + 1 < states; ++i) {
    fsg_model_trans_add(grammar, i, i + 1, 0, fsg_model_word_add(grammar, words[static_cast<size_t>(i)].c_str()));
  }
  const bool set = ps_set_fsg(decoder_, kSentenceSearch, grammar) == 0;
  fsg_model_free(grammar);
  if (!set) return {};
  std::vector<Segment> alignment = decode(kSentenceSearch, samples);
  if (wordsOf(alignment).size() != words.size()) return {};
  return alignment;
}

std::vector<Segment> AcousticDecoder::phoneLoop(const std::vector<int16_t>& samples) {
  if (decoder_ == nullptr || samples.empty()) return {};
  return decode(kPhoneSearch, samples);
}

std::vector<Segment> wordsOf(const std::vector<Segment>& alignment) {
  std::vector<Segment> words;
  for (const Segment& s : alignment) {
    if (s.speech) words.push_back(s);
  }
  return words;
}

}  // namespace asrapi

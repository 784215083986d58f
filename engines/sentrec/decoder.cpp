#include "decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <cstdarg>
#include <cstdio>

#include "platform/files/files.h"
#include "platform/system/trace.h"

namespace sentrec {

const char* const Decoder::kNoWords = quillo::platform::kNullDevice;

namespace {

void traceLog(void*, err_lvl_t, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  quillo::platform::trace("%s", text);
}

// The decoder's log (about 600 lines per start) goes to the trace routine;
// the hook is process-wide, so it is set before the first decoder.
void routeLogToTrace() {
  static const bool routed = [] {
    err_set_logfp(nullptr);
    err_set_callback(traceLog, nullptr);
    return true;
  }();
  (void)routed;
}

std::string withoutAlternativeMarker(std::string word) {
  if (!word.empty() && word.back() == ')') {
    const auto open = word.rfind('(');
    if (open != std::string::npos && open > 0) word.erase(open);
  }
  return word;
}

bool isFillerWord(const std::string& word) {
  return !word.empty() && (word.front() == '<' || word.front() == '[' || word.front() == '+');
}

}  // namespace

std::unique_ptr<Decoder> Decoder::open(const Settings& settings, const std::string& dictionary, Senones senones) {
  routeLogToTrace();
  // At most 300 active HMMs per frame (the default allows 30000): the free
  // phone loop and the phone loops beside the words keep far more alive than
  // the few paths that can win. Measured on the quality benchmark, the cap
  // took recognition from 0.097 to 0.083 of real time with the same word
  // scores; identification of sentences of up to 15 words among four held.
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", settings.hmm.c_str(), "-dict",
                                 dictionary.c_str(), "-remove_silence", "no", "-cmn", "batch",
                                 "-maxhmmpf", "300", nullptr);
  if (!config) return nullptr;
  // Every senone scored each frame, from the best 2 Gaussians of each
  // codebook instead of 4: on learners' readings scoring them all had taken
  // recognition from 0.076 to 0.093 of real time, with 2 it stays at 0.080.
  if (senones == Senones::all) {
    cmd_ln_set_boolean_r(config, "-compallsen", TRUE);
    cmd_ln_set_int_r(config, "-topn", 2);
  }
  // A transform that cannot be read leaves the decoder unmade.
  if (!settings.mllr.empty()) cmd_ln_set_str_r(config, "-mllr", settings.mllr.c_str());
  ps_decoder_t* ps = ps_init(config);
  if (!ps) {
    cmd_ln_free_r(config);
    return nullptr;
  }
  return std::unique_ptr<Decoder>(new Decoder(config, ps));
}

Decoder::~Decoder() {
  ps_free(ps_);
  cmd_ln_free_r(config_);
}

bool Decoder::knows(const std::string& word) const { return !phones(word).empty(); }

std::string Decoder::phones(const std::string& word) const {
  char* phones = ps_lookup_word(ps_, word.c_str());
  std::string text = phones ? phones : "";
  ckd_free(phones);
  return text;
}

bool Decoder::addWord(const std::string& word, const std::string& phones) {
  return !phones.empty() && ps_add_word(ps_, word.c_str(), phones.c_str(), FALSE) >= 0;
}

fsg_model_s* Decoder::newGrammar(const char* search, int32_t states) const {
  return fsg_model_init(search, ps_get_logmath(ps_), float(cmd_ln_float_r(config_, "-lw")),
                        states);
}

int32_t Decoder::logProbability(double p) const {
  return int32_t(logmath_log(ps_get_logmath(ps_), p) * cmd_ln_float_r(config_, "-lw"));
}

void Decoder::setBeams(double beam, double phoneBeam, double wordBeam) {
  cmd_ln_set_float_r(config_, "-beam", beam);
  cmd_ln_set_float_r(config_, "-pbeam", phoneBeam);
  cmd_ln_set_float_r(config_, "-wbeam", wordBeam);
}

bool Decoder::useGrammar(fsg_model_s* grammar, Pruning pruning) {
  // A search takes its beams from the settings when it is made. The wide
  // beam (1e-200 against the defaults 1e-48, 1e-48 and 7e-29) hardly prunes:
  // on the quality benchmark 49 of 144 alignments of takes with a substituted
  // word had ended without the sentence's last words (and the take counted
  // as no sentence); with it none did, and recognition stayed at 0.087 of
  // real time.
  constexpr double kWideBeam = 1e-200;
  const double beam = cmd_ln_float_r(config_, "-beam"), phoneBeam = cmd_ln_float_r(config_, "-pbeam"),
               wordBeam = cmd_ln_float_r(config_, "-wbeam");
  if (pruning == Pruning::wide) setBeams(kWideBeam, kWideBeam, kWideBeam);
  const bool installed = ps_set_fsg(ps_, fsg_model_name(grammar), grammar) == 0;
  if (pruning == Pruning::wide) setBeams(beam, phoneBeam, wordBeam);
  fsg_model_free(grammar);
  return installed;
}

Cepstra Decoder::cepstra(const std::vector<int16_t>& samples) {
  static_assert(sizeof(mfcc_t) == sizeof(float), "the front end gives floating-point cepstra");
  Cepstra take;
  fe_t* fe = ps_get_fe(ps_);
  const int16* next = samples.data();
  size_t left = samples.size();
  int32_t frames = 0;
  // Each take is a stream of its own: the front end keeps its noise
  // estimate across the utterances of a stream, and a take's cepstra must
  // not depend on the takes before it.
  fe_start_stream(fe);
  if (samples.empty() || fe_start_utt(fe) != 0 || fe_process_frames(fe, &next, &left, nullptr, &frames, nullptr) < 0)
    return take;
  take.width = fe_get_output_size(fe);
  // One frame more for what the end of the take leaves.
  take.values.assign(size_t(frames + 1) * size_t(take.width), 0.0f);
  std::vector<mfcc_t*> rows(size_t(frames + 1));
  for (size_t f = 0; f < rows.size(); ++f) rows[f] = reinterpret_cast<mfcc_t*>(&take.values[f * size_t(take.width)]);
  int32_t made = frames, last = 0;
  if (fe_process_frames(fe, &next, &left, rows.data(), &made, nullptr) < 0) made = 0;
  if (fe_end_utt(fe, rows[size_t(made)], &last) < 0) last = 0;
  take.values.resize(size_t(made + last) * size_t(take.width));
  return take;
}

std::vector<Segment> Decoder::decode(const char* search, const Cepstra& take) {
  std::vector<Segment> segments;
  if (take.frames() == 0 || ps_set_search(ps_, search) != 0 || ps_start_utt(ps_) != 0) return segments;
  // A copy: the decoder may normalise the cepstra it is given in place.
  std::vector<float> values = take.values;
  std::vector<mfcc_t*> rows(size_t(take.frames()));
  for (size_t f = 0; f < rows.size(); ++f) rows[f] = reinterpret_cast<mfcc_t*>(&values[f * size_t(take.width)]);
  ps_process_cep(ps_, rows.data(), int(rows.size()), FALSE, TRUE);
  ps_end_utt(ps_);
  for (ps_seg_t* seg = ps_seg_iter(ps_); seg; seg = ps_seg_next(seg)) {
    Segment s;
    const char* word = ps_seg_word(seg);
    // A null transition of the grammar shows as a segment of its own.
    if (word && std::string(word) == "(NULL)") continue;
    s.entry = word ? word : "";
    s.word = withoutAlternativeMarker(s.entry);
    ps_seg_frames(seg, &s.first, &s.last);
    int32_t languageScore = 0, backoff = 0;
    ps_seg_prob(seg, &s.acousticScore, &languageScore, &backoff);
    s.filler = isFillerWord(s.word);
    segments.push_back(s);
  }
  return segments;
}

}  // namespace sentrec

/*
 * Scores a spoken take against a few expected sentences. One decoder finds the best sentence and
 * later sets its words against rivals, while a second runs the free phone loop and a third aligns
 * the single phones, each of these two on a thread of its own where one can be had. The loop's
 * scores are the yardstick for the words' goodness, which decides whether the take is one of the
 * sentences at all; only then are words, sentence and intonation scored. The result points into
 * members of the Recognizer, so it holds only until the next call of recognise.
 */
#include "recognizer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <sstream>
#include <system_error>

#include "engines/signal/dither.h"
#include "intonation.h"
#include "neighbour_words.h"
#include "phone_goodness.h"
#include "pitch_tracking.h"
#include "platform/system/trace.h"
#include "rival_phones.h"
#include "sentence_evidence.h"
#include "sentence_grammar.h"
#include "sentence_match.h"
#include "settings.h"
#include "speech_span.h"
#include "weak_forms.h"
#include "word_scoring.h"

namespace sentrec {

std::unique_ptr<Recognizer> Recognizer::start(const std::string& dataFolder) {
  const Settings settings = Settings::read(dataFolder);
  auto decoder = Decoder::open(settings, settings.dict);
  if (!decoder || !addLoopPhoneWords(*decoder)) return nullptr;
  addWeakForms(*decoder);
  // The free phone loop has a decoder of its own, so it runs beside the
  // sentence decodings; it needs no word but its phones.
  auto loopDecoder = Decoder::open(settings, Decoder::kNoWords);
  // The loop's grammar does not depend on the sentences, so it is installed once here; the phone
  // decoder gets a new chain for each take in alignPhones.
  if (!loopDecoder || !addLoopPhoneWords(*loopDecoder) || !installPhoneLoop(*loopDecoder)) return nullptr;
  // The phones of the words as aligned, scored against every senone, beside the rival search.
  auto phoneDecoder = Decoder::open(settings, Decoder::kNoWords, Decoder::Senones::all);
  if (!phoneDecoder || !addLoopPhoneWords(*phoneDecoder)) return nullptr;
  // Without the language model the words have no neighbours; the chains still stand.
  std::vector<VocabularyWord> vocabulary;
  // The order of commonWords is kept, as NeighbourWords expects the commonest first. Words without
  // phones are left out. The phones are looked up before the word is moved away.
  for (std::string& word : commonWords(settings.lm, kCommonWords))
    if (auto phones = phoneIds(decoder->phones(word)); !phones.empty())
      vocabulary.push_back({std::move(word), std::move(phones)});
  if (vocabulary.empty()) quillo::platform::trace("sentrec: no common words from %s\n", settings.lm.c_str());
  return std::unique_ptr<Recognizer>(
      new Recognizer(std::move(decoder), std::move(loopDecoder), std::move(phoneDecoder), std::move(vocabulary)));
}

// The decoder word, with its "#n" if it has one, is used to look up the phones, so the neighbours
// fit the pronunciation in use; the bare token is what the vocabulary is compared with.
std::vector<std::vector<std::string>> Recognizer::neighboursOf(const std::vector<std::string>& words) {
  std::vector<std::vector<std::string>> neighbours;
  for (const std::string& word : words)
    neighbours.push_back(neighbours_.of(tokenOf(word), phoneIds(decoder_->phones(word))));
  return neighbours;
}

std::vector<std::vector<std::string>> Recognizer::sentenceWords(const SentrecRequest& request) {
  // A sentence with a word that cannot be pronounced stays empty, out of the grammar.
  std::vector<std::vector<std::string>> sentences;
  // Every sentence counted here gets an entry, even an empty one, so an index into the result is
  // also an index into the request's sentences and intonations.
  const int32_t count = std::clamp<int32_t>(request.sentenceCount, 0, SENTREC_MAX_SENTENCES);
  for (int32_t k = 0; k < count && request.sentences; ++k) {
    const char* text = request.sentences[k];
    // The length is bounded, so a text that fills its whole field needs no terminating zero.
    const std::string sentence = text ? std::string(text, strnlen(text, SENTREC_SENTENCE_BYTES)) : "";
    auto words = lexicon_.decoderWords(sentence);
    if (!words) quillo::platform::trace("sentrec: sentence %d has a word without pronunciation\n", k + 1);
    sentences.push_back(words.value_or(std::vector<std::string>{}));
  }
  return sentences;
}

bool Recognizer::useSentences(const std::vector<std::vector<std::string>>& sentences) {
  // A learner tries one exercise again and again: its grammar (about 8 ms to
  // build for four sentences with their loops) is built once.
  if (installedSentences_ && *installedSentences_ == sentences) return true;
  // Forgotten before the attempt, so that after a failure the next call builds again instead of
  // trusting a grammar that is not there. A new pronunciation from the host gives its word a new
  // name, so the comparison above notices that too.
  installedSentences_.reset();
  if (!installSentenceGrammar(*decoder_, sentences)) return false;
  installedSentences_ = sentences;
  return true;
}

namespace {

// `decode` on a thread of its own; the result waits for it.
template <typename Decoding>
std::future<std::vector<Segment>> beside(Decoding decode) {
  try {
    // The future of a std::async thread waits in its destructor. An early return from recognise
    // therefore cannot leave a thread reading data that is already gone.
    return std::async(std::launch::async, decode);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, decode);  // no thread to be had: it runs when asked for
  }
}

// Per phone: its name, its length in frames (both ends count, hence the + 1) and its goodness.
void tracePhones(const std::vector<AlignedPhone>& phones) {
  std::string text;
  char one[64];
  for (const AlignedPhone& p : phones) {
    std::snprintf(one, sizeof one, " %s %d %.1f", p.phone.c_str(), p.last - p.first + 1, p.goodness);
    text += one;
  }
  quillo::platform::trace("sentrec: word phones%s\n", text.c_str());
}

}  // namespace

// `speech` is captured by reference and must outlive the future. The thread uses loopDecoder_
// alone, which leaves decoder_ free for the caller.
std::future<std::vector<Segment>> Recognizer::decodeLoop(const Cepstra& speech) {
  return beside([this, &speech] { return loopDecoder_->decode(Decoder::kPhoneLoopSearch, speech); });
}

// Both arguments are captured by reference and must outlive the future. The chain is installed on
// the thread as well, so phoneDecoder_ must not be touched until the result has been fetched.
// Without a chain the path is empty.
std::future<std::vector<Segment>> Recognizer::alignPhones(const Cepstra& speech,
                                                          const std::vector<std::vector<std::string>>& wordPhones) {
  return beside([this, &speech, &wordPhones] {
    if (!installPhoneChain(*phoneDecoder_, wordPhones)) return std::vector<Segment>{};
    return phoneDecoder_->decode(Decoder::kPhoneChainSearch, speech);
  });
}

// Looks up the entry of each segment rather than its word, since the phone chain must spell the
// pronunciation that was aligned. Fillers are skipped, which leaves one list per spoken word, in
// order.
std::vector<std::vector<std::string>> Recognizer::pronunciationsTaken(const std::vector<Segment>& path) const {
  std::vector<std::vector<std::string>> phones;
  for (const Segment& s : path) {
    if (s.filler) continue;
    std::vector<std::string> word;
    std::istringstream text(decoder_->phones(s.entry));
    for (std::string phone; text >> phone;) word.push_back(phone);
    phones.push_back(std::move(word));
  }
  return phones;
}

void Recognizer::recognise(const SentrecRequest& request, SentrecResult& result) {
  result = SentrecResult{};
  scores_.clear();
  firstFrames_.clear();
  lastFrames_.clear();

  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::vector<int16_t> take = quillo::engines::dithered(request.samples, request.sampleCount > 0 ? size_t(request.sampleCount) : 0);
  pitch_ = pitchContour(take);
  // Set before the first return, so a take that matches no sentence still delivers its pitch
  // contour.
  result.pitch = pitch_.data();
  result.pitchCount = int32_t(pitch_.size());

  const auto sentences = sentenceWords(request);
  if (take.empty() || !useSentences(sentences)) return;
  // The decodings see the speech and its surroundings; their frames count from the span's start.
  const SpeechSpan span = speechSpan(take);
  const Cepstra speech = decoder_->cepstra(spanSamples(take, span));
  // Started before the sentence search so that the two run side by side; its result is fetched
  // only after that search.
  std::future<std::vector<Segment>> loopDecoding = decodeLoop(speech);
  // The sentence that fits best, and where its words lie.
  const std::vector<Segment> path = decoder_->decode(Decoder::kSentenceSearch, speech);
  std::vector<std::string> heard;
  for (const Segment& s : path)
    if (!s.filler) heard.push_back(s.word);
  const int32_t best = matchSentence(sentences, heard);
  if (best < 0) {
    quillo::platform::trace("sentrec: the decoding reached no sentence's end\n");
    return;
  }
  const auto& expected = sentences[size_t(best)];
  // Each phone of the words as aligned, on a thread of its own from here
  // until the word scores need it.
  const std::vector<std::vector<std::string>> taken = pronunciationsTaken(path);
  std::future<std::vector<Segment>> phoneDecoding = alignPhones(speech, taken);

  const std::vector<Segment> loop = loopDecoding.get();
  // The loop scores must cover every frame of the path. `last` is inclusive, so a path ending at
  // frame 120 needs 121 scores.
  int32_t frames = span.frameCount + 1;
  for (const Segment& s : path) frames = std::max(frames, s.last + 1);
  const std::vector<double> loopScores = frameScores(loop, frames);
  std::vector<ScoredWord> words = scoreWords(path, loopScores);
  // From here on words[i] and expected[i] are taken as the same word, so their counts must agree.
  if (words.size() != expected.size()) {
    quillo::platform::trace("sentrec: the decoding lost words\n");
    return;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    // At least 1, so a word whose phones cannot be found still counts as one phone.
    words[i].phones = std::max<int32_t>(int32_t(phoneIds(decoder_->phones(expected[i])).size()), 1);
    quillo::platform::trace("sentrec: aligned %s frames %d-%d phones %d goodness %.1f\n", expected[i].c_str(),
                            words[i].first, words[i].last, words[i].phones, words[i].goodness);
  }
  const std::vector<Stretch> beside = speechBesideWords(path, loopScores);
  for (const Stretch& s : beside)
    quillo::platform::trace("sentrec: speech beside the words, %d frames, goodness %.1f\n", s.frames, s.goodness);
  const SentenceEvidence evidence = sentenceEvidence(words, beside);
  quillo::platform::trace("sentrec: sentence %d goodness %.1f, unfit words %.2f\n", best + 1, evidence.goodness,
                          evidence.unfitShare);
  if (isAnotherSentence(evidence)) {
    quillo::platform::trace("sentrec: the take is none of the sentences\n");
    return;
  }
  // Each word against its rivals, in one search.
  std::vector<bool> rivalWins(words.size(), false);
  const Rivals rivals{rivalPhones(words, loop), neighboursOf(expected), kChainProbability, kNeighbourProbability};
  // If the rivals cannot be installed, no word is marked as beaten and the scores rest on goodness
  // alone. This search uses decoder_ while the phone alignment may still be running on its own
  // decoder.
  if (installRivals(*decoder_, expected, rivals)) {
    const std::vector<bool> won = rivalWon(decoder_->decode(Decoder::kRivalSearch, speech), expected, rivals.chains);
    for (size_t i = 0; i < words.size() && i < won.size(); ++i) rivalWins[i] = won[i];
  }
  const std::vector<std::vector<AlignedPhone>> phones = phonesOfWords(phoneDecoding.get(), taken);
  if (phones.empty()) quillo::platform::trace("sentrec: the phone alignment lost phones\n");
  // Cut only now, so the evidence and the rival search have judged the whole sentence; the
  // sentence score and the intonation below see just the words kept.
  if (words.size() > SENTREC_MAX_WORDS) words.resize(SENTREC_MAX_WORDS);
  const std::vector<AlignedPhone> none;
  for (size_t i = 0; i < words.size(); ++i) {
    ScoredWord& w = words[i];
    // Without an alignment the word gets the empty list, and worstPhoneGoodness then reports no
    // value.
    const auto& own = i < phones.size() ? phones[i] : none;
    w.score = calibratedScore(w.goodness, worstPhoneGoodness(own), w.framesPerPhone(), rivalWins[i]);
    // Frames counted so far from the span's start now count from the take's start, as pitch_ does:
    // with the span at frame 40, a word at 12-30 moves to 52-70. The intonation score below
    // depends on this.
    w.first += span.firstFrame;
    w.last += span.firstFrame;
    quillo::platform::trace("sentrec: word %s frames %d-%d phones %d goodness %.1f%s score %d\n", expected[i].c_str(),
                            w.first, w.last, w.phones, w.goodness, rivalWins[i] ? " rival" : "", w.score);
    if (!own.empty()) tracePhones(own);
    scores_.push_back(w.score);
    firstFrames_.push_back(w.first);
    lastFrames_.push_back(w.last);
  }

  result.bestSentence = best;
  result.sentenceScore = sentenceScore(words);
  // The pointers are taken after the loop, because push_back can move a vector's storage.
  result.wordScores = scores_.data();
  result.firstFrames = firstFrames_.data();
  result.lastFrames = lastFrames_.data();
  result.wordCount = int32_t(words.size());
  // Without intonations the value is 0, which asks for a level end.
  const float intonation = request.intonations ? request.intonations[best] : 0.0f;
  // With 5 words this is the third, with 4 also the third, and with one word that word itself.
  const ScoredWord& middle = words[words.size() / 2];
  result.intonationScore = intonationScore(intonation, pitch_, middle.first, words.back().last);
}

}  // namespace sentrec

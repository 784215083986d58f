/*
 * Picks rival words by sound from a list of common words. commonWords ranks a language model's
 * words by unigram score, and NeighbourWords::of measures a word's phones against the whole
 * vocabulary, keeps the nearest and stores the answer in known_. A word's index in the vocabulary
 * is its rank, so the order of that list decides ties.
 */
#include "neighbour_words.h"

#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sentrec {

const std::vector<std::string>& NeighbourWords::of(const std::string& token, const std::vector<PhoneId>& phones) {
  // The phones belong to the key because the same token can come back with another pronunciation.
  auto key = std::make_pair(token, phones);
  if (const auto it = known_.find(key); it != known_.end()) return it->second;
  struct Candidate {
    double distance;
    size_t rank;
  };
  std::vector<Candidate> near;
  for (size_t rank = 0; rank < vocabulary_.size(); ++rank) {
    const VocabularyWord& v = vocabulary_[rank];
    if (v.word == token || v.phones == phones) continue;
    const size_t longer = std::max(v.phones.size(), phones.size());
    const size_t shorter = std::min(v.phones.size(), phones.size());
    // Each phone of length difference costs 1, so a difference of 2 is already over kMaxDistance;
    // the length test only spares computing the distance.
    if (longer - shorter > 2 || !differInAConsonant(v.phones, phones)) continue;
    const double distance = pronunciationDistance(v.phones, phones);
    if (distance <= kMaxDistance) near.push_back({distance, rank});
  }
  std::stable_sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  std::vector<std::string> words;
  for (size_t i = 0; i < near.size() && i < kMaxNeighbours; ++i) words.push_back(vocabulary_[near[i].rank].word);
  // Entries of a std::map do not move, so the returned reference stays good while later calls add
  // more.
  return known_.emplace(std::move(key), std::move(words)).first->second;
}

std::vector<std::string> commonWords(const std::string& path, size_t count) {
  logmath_t* logmath = logmath_init(1.0001, 0, 0);
  ngram_model_t* model = logmath ? ngram_model_read(nullptr, path.c_str(), NGRAM_AUTO, logmath) : nullptr;
  std::vector<std::pair<int32_t, std::string>> scored;
  if (model) {
    const uint32_t unigrams = ngram_model_get_counts(model)[0];
    for (uint32_t id = 0; id < unigrams; ++id) {
      const char* word = ngram_word(model, int32_t(id));
      // Requiring lower-case letters throughout drops marks such as "<s>" and words with an
      // apostrophe or digit.
      if (!word || !std::all_of(word, word + std::char_traits<char>::length(word),
                                [](unsigned char c) { return std::islower(c) != 0; }))
        continue;
      // The null ends an empty history, so this is the unigram score.
      scored.emplace_back(ngram_score(model, word, nullptr), word);
    }
    ngram_model_free(model);
  }
  if (logmath) logmath_free(logmath);
  // Scores are logarithms of probabilities, so the greatest is the commonest word.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> words;
  for (size_t i = 0; i < scored.size() && i < count; ++i) words.push_back(scored[i].second);
  return words;
}

}  // namespace sentrec

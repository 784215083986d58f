#include "phone_alignment.h"

#include <sphinxbase/fsg_model.h>

#include <algorithm>

#include "sentence_grammar.h"

namespace sentrec {

bool installPhoneChain(Decoder& decoder, const std::vector<std::vector<std::string>>& wordPhones) {
  std::vector<std::string> chain;
  for (const auto& phones : wordPhones) chain.insert(chain.end(), phones.begin(), phones.end());
  if (chain.empty()) return false;
  constexpr int32_t kStart = 0, kFinal = 1, kLoop = 2;
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kPhoneChainSearch, 3 + int32_t(chain.size()) - 1);
  grammar->start_state = kStart;
  grammar->final_state = kFinal;
  int32_t from = kStart, next = 3;
  for (size_t p = 0; p < chain.size(); ++p) {
    const int32_t to = p + 1 == chain.size() ? kFinal : next++;
    fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, loopPhoneWord(chain[p]).c_str()));
    from = to;
  }
  // Beside the chain, the free loop, with no way to the end: it never wins,
  // but it keeps every phone active. The decoder scores each frame against
  // the best active state, so the chain's phones are scored against the
  // same states as the free loop's, not against the chain's own alone.
  for (const std::string& phone : loopPhones()) {
    const int32_t word = fsg_model_word_add(grammar, loopPhoneWord(phone).c_str());
    fsg_model_trans_add(grammar, kStart, kLoop, 0, word);
    fsg_model_trans_add(grammar, kLoop, kLoop, 0, word);
  }
  return decoder.useGrammar(grammar, Decoder::Pruning::unpruned);
}

std::vector<std::vector<AlignedPhone>> phonesOfWords(const std::vector<Segment>& path,
                                                     const std::vector<std::vector<std::string>>& wordPhones,
                                                     const std::vector<double>& loopFrameScores) {
  std::vector<std::vector<AlignedPhone>> words(wordPhones.size());
  size_t word = 0, phone = 0;
  for (const Segment& s : path) {
    if (s.filler) continue;
    while (word < wordPhones.size() && phone == wordPhones[word].size()) ++word, phone = 0;
    if (word == wordPhones.size() || s.word != loopPhoneWord(wordPhones[word][phone])) return {};
    double loop = 0;
    for (int32_t f = std::max<int32_t>(s.first, 0); f <= s.last && f < int32_t(loopFrameScores.size()); ++f)
      loop += loopFrameScores[size_t(f)];
    words[word].push_back({wordPhones[word][phone], s.first, s.last, (s.acousticScore - loop) / s.frames()});
    ++phone;
  }
  while (word < wordPhones.size() && phone == wordPhones[word].size()) ++word, phone = 0;
  if (word != wordPhones.size()) return {};
  return words;
}

double worstPhoneGoodness(const std::vector<AlignedPhone>& phones, double fallback) {
  if (phones.empty()) return fallback;
  return std::min_element(phones.begin(), phones.end(),
                          [](const AlignedPhone& a, const AlignedPhone& b) { return a.goodness < b.goodness; })
      ->goodness;
}

}  // namespace sentrec

/*
 * Aligns known phones with the speech and grades each one. installPhoneChain lays the phones of
 * all words end to end as a grammar with one route, and phonesOfWords walks the decoded path and
 * hands the phones back to their words. Both must get the same `wordPhones`, since the path itself
 * holds no word borders. worstPhoneGoodness then picks a word's weakest phone.
 */
#include "phone_goodness.h"

#include <sphinxbase/fsg_model.h>

#include <algorithm>

#include "sentence_grammar.h"

namespace sentrec {

bool installPhoneChain(Decoder& decoder, const std::vector<std::vector<std::string>>& wordPhones) {
  std::vector<std::string> chain;
  for (const auto& phones : wordPhones) chain.insert(chain.end(), phones.begin(), phones.end());
  if (chain.empty()) return false;
  // State 0 starts, 1 ends and the inner states count from 2: three phones need 2 + 3 - 1 = 4
  // states and run 0, 2, 3, 1.
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kPhoneChainSearch, 2 + int32_t(chain.size()) - 1);
  grammar->start_state = 0;
  grammar->final_state = 1;
  int32_t from = 0, next = 2;
  for (size_t p = 0; p < chain.size(); ++p) {
    const int32_t to = p + 1 == chain.size() ? 1 : next++;
    // A log probability of 0 adds no cost, so the grammar favours no phone.
    fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, loopPhoneWord(chain[p]).c_str()));
    from = to;
  }
  // A chain keeps few paths alive; it must still reach its end where a phone fits badly.
  return decoder.useGrammar(grammar, Decoder::Pruning::wide);
}

std::vector<std::vector<AlignedPhone>> phonesOfWords(const std::vector<Segment>& path,
                                                     const std::vector<std::vector<std::string>>& wordPhones) {
  std::vector<std::vector<AlignedPhone>> words(wordPhones.size());
  size_t word = 0, phone = 0;
  // A loop rather than a single step, because a word without phones is finished as soon as it is
  // reached.
  const auto skipFinished = [&] {
    while (word < wordPhones.size() && phone == wordPhones[word].size()) ++word, phone = 0;
  };
  for (const Segment& s : path) {
    if (s.filler) continue;
    skipFinished();
    if (word == wordPhones.size() || s.word != loopPhoneWord(wordPhones[word][phone])) return {};
    // Divided by the frames so that long and short phones can be compared.
    words[word].push_back({wordPhones[word][phone], s.first, s.last, double(s.acousticScore) / s.frames()});
    ++phone;
  }
  // The last word is still open after its last phone; this step closes it, so that anything but
  // the end below means phones are missing.
  skipFinished();
  if (word != wordPhones.size()) return {};
  return words;
}

std::optional<double> worstPhoneGoodness(const std::vector<AlignedPhone>& phones) {
  if (phones.empty()) return std::nullopt;
  return std::min_element(phones.begin(), phones.end(),
                          [](const AlignedPhone& a, const AlignedPhone& b) { return a.goodness < b.goodness; })
      ->goodness;
}

}  // namespace sentrec

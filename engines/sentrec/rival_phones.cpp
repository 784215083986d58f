#include "rival_phones.h"

#include <sphinxbase/fsg_model.h>

#include <algorithm>

#include "sentence_grammar.h"

namespace sentrec {

std::vector<std::vector<std::string>> rivalPhones(const std::vector<ScoredWord>& aligned,
                                                  const std::vector<Segment>& phoneLoop) {
  std::vector<std::vector<std::string>> rivals(aligned.size());
  for (size_t i = 0; i < aligned.size(); ++i)
    for (const Segment& s : phoneLoop) {
      const int32_t middle = (s.first + s.last) / 2;
      if (!s.filler && isRejectionWord(s.word) && middle >= aligned[i].first && middle <= aligned[i].last)
        rivals[i].push_back(s.word.substr(1));
    }
  return rivals;
}

bool installRivals(Decoder& decoder, const std::vector<std::string>& words,
                   const std::vector<std::vector<std::string>>& rivals, double rivalProbability) {
  int32_t states = 2 + int32_t(words.size()) - 1;
  for (const auto& phones : rivals)
    if (!phones.empty()) states += int32_t(phones.size()) - 1;
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kRivalSearch, states);
  grammar->start_state = 0;
  grammar->final_state = 1;
  const int32_t entry = decoder.logProbability(rivalProbability);
  int32_t next = 2, from = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const int32_t to = i + 1 == words.size() ? 1 : next++;
    fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, words[i].c_str()));
    const auto& phones = i < rivals.size() ? rivals[i] : std::vector<std::string>{};
    int32_t at = from;
    for (size_t p = 0; p < phones.size(); ++p) {
      const int32_t into = p + 1 == phones.size() ? to : next++;
      fsg_model_trans_add(grammar, at, into, p == 0 ? entry : 0,
                          fsg_model_word_add(grammar, rejectionWord(phones[p]).c_str()));
      at = into;
    }
    from = to;
  }
  return decoder.useGrammar(Decoder::kRivalSearch, grammar, Decoder::Pruning::standard);
}

std::vector<bool> rivalWon(const std::vector<Segment>& path, const std::vector<std::vector<std::string>>& rivals) {
  std::vector<bool> won(rivals.size(), false);
  size_t word = 0, phonesLeft = 0;
  for (const Segment& s : path) {
    if (s.filler || word >= rivals.size()) continue;
    if (!isRejectionWord(s.word)) {
      ++word;
      continue;
    }
    // A chain starts: its phones stand for this word (a path that strays
    // from the grammar still ends after one phone).
    if (phonesLeft == 0) phonesLeft = std::max<size_t>(rivals[word].size(), 1);
    won[word] = true;
    if (--phonesLeft == 0) ++word;
  }
  return won;
}

}  // namespace sentrec

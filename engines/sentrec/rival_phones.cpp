/*
 * Builds and reads a grammar in which each word of a sentence competes with its rivals between the
 * same two states. rivalPhones cuts the loop's path into one chain per word, installRivals lays
 * word, chain and neighbours side by side, and rivalWon walks the decoded path to see which of
 * them was taken. A chain leaves one segment per phone, so rivalWon needs the very chains that
 * were installed to know where each ends.
 */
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
      // The middle frame decides, so a phone across the border of two words is not given to both:
      // frames 18 to 25 have middle 21 and go to the word holding frame 21.
      const int32_t middle = (s.first + s.last) / 2;
      if (!s.filler && isLoopPhoneWord(s.word) && middle >= aligned[i].first && middle <= aligned[i].last)
        rivals[i].push_back(s.word.substr(1));
    }
  return rivals;
}

bool installRivals(Decoder& decoder, const std::vector<std::string>& words, const Rivals& rivals) {
  // One state joins each pair of adjacent words, and a chain needs one fewer than its phones:
  // three words with chains of 2, 0 and 4 phones take 4 + 1 + 3 = 8.
  int32_t states = 2 + int32_t(words.size()) - 1;
  for (const auto& phones : rivals.chains)
    if (!phones.empty()) states += int32_t(phones.size()) - 1;
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kRivalSearch, states);
  grammar->start_state = 0;
  grammar->final_state = 1;
  const int32_t chainEntry = decoder.logProbability(rivals.chainProbability);
  const int32_t neighbourEntry = decoder.logProbability(rivals.neighbourProbability);
  const std::vector<std::string> none;
  int32_t next = 2, from = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const int32_t to = i + 1 == words.size() ? 1 : next++;
    fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, words[i].c_str()));
    const auto& phones = i < rivals.chains.size() ? rivals.chains[i] : none;
    int32_t at = from;
    for (size_t p = 0; p < phones.size(); ++p) {
      const int32_t into = p + 1 == phones.size() ? to : next++;
      // Only the first phone carries the chain's cost, so a long chain pays no more than a short
      // one.
      fsg_model_trans_add(grammar, at, into, p == 0 ? chainEntry : 0,
                          fsg_model_word_add(grammar, loopPhoneWord(phones[p]).c_str()));
      at = into;
    }
    for (const std::string& neighbour : i < rivals.neighbours.size() ? rivals.neighbours[i] : none)
      fsg_model_trans_add(grammar, from, to, neighbourEntry, fsg_model_word_add(grammar, neighbour.c_str()));
    from = to;
  }
  return decoder.useGrammar(grammar, Decoder::Pruning::standard);
}

std::vector<bool> rivalWon(const std::vector<Segment>& path, const std::vector<std::string>& words,
                           const std::vector<std::vector<std::string>>& chains) {
  std::vector<bool> won(words.size(), false);
  size_t word = 0, phonesLeft = 0;
  for (const Segment& s : path) {
    if (s.filler || word >= words.size()) continue;
    if (!isLoopPhoneWord(s.word)) {
      won[word] = s.word != words[word];  // a neighbour stood in for it
      ++word;
      continue;
    }
    // A chain starts: its phones stand for this word (a path that strays
    // from the grammar still ends after one phone).
    if (phonesLeft == 0) phonesLeft = std::max<size_t>(word < chains.size() ? chains[word].size() : 0, 1);
    won[word] = true;
    // An installed chain of three phones counts 3, 2, 1 and only then hands over to the next word.
    if (--phonesLeft == 0) ++word;
  }
  return won;
}

}  // namespace sentrec

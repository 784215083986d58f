/*
 * Defines the loop phones as decoder words and builds two grammars: a free loop over those phones
 * and a choice among whole sentences. Phone words carry a leading "#", which tells them from
 * ordinary words in any path. addLoopPhoneWords has to give a decoder these words before a grammar
 * using them can be decoded.
 */
#include "sentence_grammar.h"

#include <sphinxbase/fsg_model.h>

namespace sentrec {

namespace {
constexpr int32_t kStart = 0;
constexpr int32_t kFinal = 1;
constexpr int32_t kFixedStates = 2;
}  // namespace

const std::vector<std::string>& loopPhones() {
  static const std::vector<std::string> phones = {
      "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
      "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
      "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
  return phones;
}

std::string loopPhoneWord(const std::string& phone) { return "#" + phone; }

bool isLoopPhoneWord(const std::string& word) { return !word.empty() && word.front() == '#'; }

bool addLoopPhoneWords(Decoder& decoder) {
  // Words the decoder already knows are skipped, so a repeated call adds nothing twice. The first
  // failure ends the loop, and phones added before it stay.
  for (const std::string& phone : loopPhones())
    if (!decoder.knows(loopPhoneWord(phone)) && !decoder.addWord(loopPhoneWord(phone), phone)) return false;
  return true;
}

bool installPhoneLoop(Decoder& decoder) {
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kPhoneLoopSearch, kFixedStates);
  grammar->start_state = kStart;
  grammar->final_state = kFinal;
  for (const std::string& phone : loopPhones()) {
    const int32_t word = fsg_model_word_add(grammar, loopPhoneWord(phone).c_str());
    // The first phone leads from start to end and later ones circle on the end state, so a path
    // holds at least one phone and may stop after any.
    fsg_model_trans_add(grammar, kStart, kFinal, 0, word);
    fsg_model_trans_add(grammar, kFinal, kFinal, 0, word);
  }
  return decoder.useGrammar(grammar, Decoder::Pruning::standard);
}

bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences) {
  // Sentences share only the start and end states, so a path cannot cross from one to another.
  // Sentences of three words and one word take 2 + 2 + 0 = 4 states: 0, 2, 3, 1 and 0, 1. An empty
  // sentence adds neither states nor arcs.
  int32_t states = kFixedStates;
  for (const auto& words : sentences)
    if (!words.empty()) states += int32_t(words.size()) - 1;
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kSentenceSearch, states);
  grammar->start_state = kStart;
  grammar->final_state = kFinal;
  int32_t next = kFixedStates;
  for (const auto& words : sentences) {
    int32_t from = kStart;
    for (size_t i = 0; i < words.size(); ++i) {
      const int32_t to = i + 1 == words.size() ? kFinal : next++;
      fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, words[i].c_str()));
      from = to;
    }
  }
  return decoder.useGrammar(grammar, Decoder::Pruning::wide);
}

}  // namespace sentrec

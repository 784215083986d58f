#include "sentence_grammar.h"

#include <sphinxbase/fsg_model.h>

namespace sentrec {

namespace {
constexpr int32_t kStart = 0;
constexpr int32_t kFinal = 1;
constexpr int32_t kRejection = 2;
constexpr int32_t kFixedStates = 3;
}  // namespace

const std::vector<std::string>& loopPhones() {
  static const std::vector<std::string> phones = {
      "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
      "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
      "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
  return phones;
}

std::string rejectionWord(const std::string& phone) { return "#" + phone; }

bool isRejectionWord(const std::string& word) { return !word.empty() && word.front() == '#'; }

bool addRejectionWords(Decoder& decoder) {
  for (const std::string& phone : loopPhones())
    if (!decoder.knows(rejectionWord(phone)) && !decoder.addWord(rejectionWord(phone), phone))
      return false;
  return true;
}

namespace {

// Loop of phones from `from` through `loop` (one phone at least) to `to`
// (which may be `loop` itself).
void addPhoneLoop(fsg_model_t* grammar, const Decoder& decoder, int32_t from, int32_t loop,
                  int32_t to, double phoneProbability) {
  const int32_t phoneScore = decoder.logProbability(phoneProbability);
  for (const std::string& phone : loopPhones()) {
    const int32_t word = fsg_model_word_add(grammar, rejectionWord(phone).c_str());
    fsg_model_trans_add(grammar, from, loop, phoneScore, word);
    fsg_model_trans_add(grammar, loop, loop, phoneScore, word);
  }
  if (to != loop) fsg_model_null_trans_add(grammar, loop, to, 0);
}

fsg_model_t* sentenceGrammar(const Decoder& decoder, const char* search,
                             const std::vector<std::vector<std::string>>& sentences, const GrammarCosts& costs) {
  const bool wordLoops = costs.wordPhone > 0;
  int32_t states = kFixedStates;
  for (const auto& words : sentences)
    if (!words.empty()) states += int32_t(words.size()) - 1 + (wordLoops ? int32_t(words.size()) : 0);
  fsg_model_t* grammar = decoder.newGrammar(search, states);
  grammar->start_state = kStart;
  grammar->final_state = kFinal;

  int32_t next = kFixedStates;
  for (const auto& words : sentences) {
    int32_t from = kStart;
    for (size_t i = 0; i < words.size(); ++i) {
      const int32_t to = i + 1 == words.size() ? kFinal : next++;
      fsg_model_trans_add(grammar, from, to, 0, fsg_model_word_add(grammar, words[i].c_str()));
      if (wordLoops) addPhoneLoop(grammar, decoder, from, next++, to, costs.wordPhone);
      from = to;
    }
  }
  if (costs.rejectionPhone > 0)
    addPhoneLoop(grammar, decoder, kStart, kRejection, kFinal, costs.rejectionPhone);
  return grammar;
}

}  // namespace

bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences,
                            const GrammarCosts& costs) {
  return decoder.useGrammar(sentenceGrammar(decoder, Decoder::kSentenceSearch, sentences, costs),
                            Decoder::Pruning::standard);
}

bool installAlignment(Decoder& decoder, const std::vector<std::string>& words) {
  return decoder.useGrammar(sentenceGrammar(decoder, Decoder::kAlignmentSearch, {words}, GrammarCosts{}),
                            Decoder::Pruning::wide);
}

bool installPhoneLoop(Decoder& decoder) {
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kPhoneLoopSearch, 2);
  grammar->start_state = kStart;
  grammar->final_state = kFinal;
  addPhoneLoop(grammar, decoder, kStart, kFinal, kFinal, 1.0);
  return decoder.useGrammar(grammar, Decoder::Pruning::standard);
}

}  // namespace sentrec

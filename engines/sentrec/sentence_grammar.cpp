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

bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences,
                            double phoneProbability) {
  int32_t states = kFixedStates;
  for (const auto& words : sentences)
    if (!words.empty()) states += int32_t(words.size()) - 1;
  fsg_model_t* grammar = decoder.newGrammar(states);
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
  const int32_t phoneScore = decoder.logProbability(phoneProbability);
  for (const std::string& phone : loopPhones()) {
    const int32_t word = fsg_model_word_add(grammar, rejectionWord(phone).c_str());
    fsg_model_trans_add(grammar, kStart, kRejection, phoneScore, word);
    fsg_model_trans_add(grammar, kRejection, kRejection, phoneScore, word);
  }
  fsg_model_null_trans_add(grammar, kRejection, kFinal, 0);
  return decoder.useGrammar(grammar);
}

}  // namespace sentrec

/*
 * Measures how much better each word fits than its closest-sounding rivals, in score per frame.
 * rivalWords gathers the phone sequences that may fill each place, installRivalWords turns them
 * into parallel chains of loop phones, and rivalMargins compares a decoding of that grammar with
 * the sentence's own phone chain. The decoded path names only phones, not the candidate they came
 * from, so placeStarts first works out where each place begins. That needs the same RivalWords the
 * grammar was built from.
 */
#include "rival_words.h"

#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <sstream>

#include "sentence_grammar.h"
#include "word_scoring.h"

namespace sentrec {

namespace {

std::vector<std::string> phoneList(const std::string& phones) {
  std::vector<std::string> list;
  std::istringstream text(phones);
  for (std::string phone; text >> phone;) list.push_back(phone);
  return list;
}

// The path's phones read as one candidate per place, in order: per place,
// the index of its first phone among `phones`, and the end. Empty when no
// reading exists.
std::vector<size_t> placeStarts(const std::vector<const Segment*>& phones, const RivalWords& rivals) {
  // Works forward through the places, marking which phone counts each can end at, then walks back
  // from the full count. With candidates "B EH D" and "B EH" for the first place and "D AA" and
  // "AA" for the second, the phones B EH D AA give the starts 0, 2, 4.
  const size_t places = rivals.candidates.size(), n = phones.size();
  constexpr size_t kNone = size_t(-1);
  // from[i][k]: where place i - 1 started when places 0..i - 1 cover the first k phones.
  std::vector<std::vector<size_t>> from(places + 1, std::vector<size_t>(n + 1, kNone));
  from[0][0] = 0;
  for (size_t i = 0; i < places; ++i)
    for (size_t k = 0; k <= n; ++k) {
      if (from[i][k] == kNone) continue;
      for (const auto& candidate : rivals.candidates[i]) {
        const size_t end = k + candidate.size();
        // An end already reached keeps its first entry. Since k rises, that is the earliest start
        // of this place, which settles paths that can be read in more than one way.
        if (candidate.empty() || end > n || from[i + 1][end] != kNone) continue;
        bool fits = true;
        for (size_t p = 0; p < candidate.size() && fits; ++p)
          fits = phones[k + p]->word == loopPhoneWord(candidate[p]);
        if (fits) from[i + 1][end] = k;
      }
    }
  if (from[places][n] == kNone) return {};
  std::vector<size_t> starts(places + 1);
  starts[places] = n;
  // Each entry holds where its place started, which is also where the place before it ended.
  for (size_t i = places; i > 0; --i) starts[i - 1] = from[i][starts[i]];
  return starts;
}

}  // namespace

RivalWords rivalWords(const std::vector<std::string>& words, const std::vector<std::vector<std::string>>& neighbours,
                      const std::function<std::string(const std::string&)>& phonesOf) {
  RivalWords rivals;
  for (size_t i = 0; i < words.size(); ++i) {
    std::vector<std::vector<std::string>> candidates;
    if (i < neighbours.size())
      for (const std::string& n : neighbours[i])
        if (auto phones = phoneList(phonesOf(n)); !phones.empty()) candidates.push_back(std::move(phones));
    rivals.hasRivals.push_back(!candidates.empty());
    // Every place needs a candidate, or the chain of states would break there and the places would
    // no longer match the words by index.
    if (candidates.empty()) candidates.push_back(phoneList(phonesOf(words[i])));
    rivals.candidates.push_back(std::move(candidates));
  }
  return rivals;
}

bool installRivalWords(Decoder& decoder, const RivalWords& rivals) {
  const auto& places = rivals.candidates;
  // Two places, the first with candidates of 3 and 2 phones and the second with one of 4, take 3 +
  // 2 + 1 + 3 = 9 states. The maximum keeps an empty sequence from lowering the count.
  int32_t states = 2 + int32_t(places.size()) - 1;
  for (const auto& candidates : places)
    for (const auto& phones : candidates) states += std::max<int32_t>(int32_t(phones.size()) - 1, 0);
  if (places.empty()) return false;
  fsg_model_t* grammar = decoder.newGrammar(Decoder::kRivalWordSearch, states);
  grammar->start_state = 0;
  grammar->final_state = 1;
  int32_t from = 0, next = 2;
  for (size_t i = 0; i < places.size(); ++i) {
    const int32_t to = i + 1 == places.size() ? 1 : next++;
    for (const auto& phones : places[i]) {
      int32_t at = from;
      for (size_t p = 0; p < phones.size(); ++p) {
        const int32_t into = p + 1 == phones.size() ? to : next++;
        // Log probability 0 on all arcs: the grammar prefers no candidate, so the sound decides
        // between them.
        fsg_model_trans_add(grammar, at, into, 0, fsg_model_word_add(grammar, loopPhoneWord(phones[p]).c_str()));
        at = into;
      }
    }
    from = to;
  }
  // Rivals that fit badly everywhere must still reach the sentence's end.
  return decoder.useGrammar(grammar, Decoder::Pruning::wide);
}

std::vector<std::optional<double>> rivalMargins(const std::vector<Segment>& rivalPath,
                                                const std::vector<Segment>& chainPath,
                                                const std::vector<std::vector<AlignedPhone>>& phones,
                                                const RivalWords& rivals, int32_t frameCount) {
  const size_t count = rivals.candidates.size();
  std::vector<std::optional<double>> margins(count);
  std::vector<const Segment*> placed;
  for (const Segment& s : rivalPath)
    if (!s.filler) placed.push_back(&s);
  const std::vector<size_t> starts = placeStarts(placed, rivals);
  // One unreadable path costs all words their margins, since no place can then be trusted to
  // belong to its word.
  if (starts.empty() || phones.size() != count) return margins;
  const std::vector<double> own = frameScores(chainPath, frameCount), rival = frameScores(rivalPath, frameCount);
  for (size_t i = 0; i < count; ++i) {
    if (!rivals.hasRivals[i] || phones[i].empty() || starts[i] == starts[i + 1]) continue;
    // Both paths are summed over the union of the two spans, so neither gains by being shorter:
    // rivals at frames 10 to 19 and the word at 12 to 21 are compared over the 12 frames 10 to 21.
    // The limits keep the indices inside the frame scores.
    const int32_t first = std::max<int32_t>(std::min(placed[starts[i]]->first, phones[i].front().first), 0);
    const int32_t last = std::min(std::max(placed[starts[i + 1] - 1]->last, phones[i].back().last), frameCount - 1);
    if (last < first) continue;
    double sum = 0;
    for (int32_t f = first; f <= last; ++f) sum += own[size_t(f)] - rival[size_t(f)];
    margins[i] = sum / (last - first + 1);
  }
  return margins;
}

}  // namespace sentrec

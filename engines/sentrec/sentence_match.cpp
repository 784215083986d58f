#include "sentence_match.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "sentence_grammar.h"

namespace sentrec {

namespace {

// A word of the path, or a run of loop phones (`phones` > 0).
struct Item {
  std::string word;
  int32_t phones = 0;
};

std::vector<Item> itemsOf(const std::vector<std::string>& heard) {
  std::vector<Item> items;
  for (const std::string& w : heard) {
    if (!isRejectionWord(w)) items.push_back({w, 0});
    else if (!items.empty() && items.back().phones > 0) ++items.back().phones;
    else items.push_back({"", 1});
  }
  return items;
}

// Fewest replaced words for which `items` reads as `words`, with the runs
// that replaced them.
std::optional<std::vector<int32_t>> bestReading(const std::vector<std::string>& words,
                                             const std::vector<Item>& items) {
  constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  const size_t n = words.size(), m = items.size();
  // cost[i][j]: words 0..i-1 read from items 0..j-1; from[i][j]: words before i when j-1 was a run.
  std::vector<std::vector<int32_t>> cost(n + 1, std::vector<int32_t>(m + 1, kNone));
  std::vector<std::vector<size_t>> from(n + 1, std::vector<size_t>(m + 1, 0));
  cost[0][0] = 0;
  for (size_t j = 0; j < m; ++j) {
    for (size_t i = 0; i < n; ++i) {
      if (cost[i][j] == kNone) continue;
      const Item& item = items[j];
      if (item.phones == 0) {
        if (item.word == words[i] && cost[i][j] < cost[i + 1][j + 1]) {
          cost[i + 1][j + 1] = cost[i][j];
          from[i + 1][j + 1] = i;
        }
        continue;
      }
      for (size_t k = 1; k <= std::min<size_t>(size_t(item.phones), n - i); ++k) {
        const int32_t c = cost[i][j] + int32_t(k);
        if (c < cost[i + k][j + 1]) {
          cost[i + k][j + 1] = c;
          from[i + k][j + 1] = i;
        }
      }
    }
  }
  if (n == 0 || cost[n][m] == kNone) return std::nullopt;
  std::vector<int32_t> runs(n, 0);
  const auto runCount = std::count_if(items.begin(), items.end(), [](const Item& item) { return item.phones > 0; });
  int32_t run = int32_t(runCount);
  for (size_t i = n, j = m; j > 0; --j) {
    const size_t before = from[i][j];
    if (items[j - 1].phones > 0) std::fill(runs.begin() + long(before), runs.begin() + long(i), run--);
    i = before;
  }
  return runs;
}

}  // namespace

int32_t SentenceMatch::replacedCount() const {
  return int32_t(std::count_if(runs.begin(), runs.end(), [](int32_t run) { return run > 0; }));
}

SentenceMatch matchSentence(const std::vector<std::vector<std::string>>& sentences,
                            const std::vector<std::string>& heard) {
  const std::vector<Item> items = itemsOf(heard);
  SentenceMatch best;
  for (size_t k = 0; k < sentences.size(); ++k) {
    auto reading = bestReading(sentences[k], items);
    if (!reading) continue;
    SentenceMatch candidate{int32_t(k), std::move(*reading)};
    if (best.sentence < 0 || candidate.replacedCount() < best.replacedCount()) best = std::move(candidate);
  }
  return best;
}

}  // namespace sentrec

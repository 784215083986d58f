/*
 * One position walks the text and moves on only past a complete item, so the loop must end.
 */
#include "pron_grammar.h"

namespace quillo::scoring {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string field(std::string_view text) { return std::string(text.substr(0, kGrammarFieldChars)); }

}  // namespace

std::vector<GrammarItem> parseGrammar(std::string_view text) {
  std::vector<GrammarItem> items;
  size_t at = 0;
  while (true) {
    while (at < text.size() && isSkipped(text[at])) ++at;
    if (at == text.size()) break;
    const size_t open = text.find('(', at);
    if (open == std::string_view::npos) break;
    const size_t close = text.find(')', open + 1);
    if (close == std::string_view::npos) break;
    // For "hi(HH AY)" open is 2 and close is 8: the word takes 2 characters, the pronunciation 5,
    // and at becomes 9.
    items.push_back({field(text.substr(at, open - at)), field(text.substr(open + 1, close - open - 1))});
    at = close + 1;
  }
  return items;
}

}  // namespace quillo::scoring

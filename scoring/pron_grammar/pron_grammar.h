// The pronunciation grammar: a sequence of items, each a word followed by its
// pronunciation in parentheses, e.g. "hello(HH AH L OW) world(W ER L D)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo::scoring {

struct GrammarItem {
  std::string word;
  std::string pronunciation;
};

// The longest word or pronunciation an item keeps (each is collected in a
// 256-byte buffer); longer ones are cut to this length.
inline constexpr size_t kGrammarFieldChars = 255;

// Parses `text` into its items in order. Before each item, spaces, tabs,
// line feeds and carriage returns are skipped; the word runs to the next '('
// (spaces kept, may be empty), the pronunciation to the next ')' (may be
// empty; no nesting), and the next item starts right after the ')'.
// An item that lacks its '(' or its ')' ends the text: it is left out, so a
// cut-off text yields only its complete items.
std::vector<GrammarItem> parseGrammar(std::string_view text);

}  // namespace quillo::scoring

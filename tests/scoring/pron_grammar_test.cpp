/*
 * Checks how a grammar text of the form word(pronunciation) is split into items. Each case pairs a
 * text with the items expected from it, compared in order, and malformed texts must still yield
 * the items that were complete before the fault.
 */
#include "scoring/pron_grammar/pron_grammar.h"

#include <gtest/gtest.h>

namespace quillo::scoring {
namespace {

struct GrammarCase {
  const char* name;
  std::string text;
  std::vector<GrammarItem> items;
};

class GrammarParse : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarParse, ReadsItemsInOrder) {
  const auto items = parseGrammar(GetParam().text);
  // Stops the test on a different count, since the loop indexes both lists by the same i.
  ASSERT_EQ(items.size(), GetParam().items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].word, GetParam().items[i].word) << i;
    EXPECT_EQ(items[i].pronunciation, GetParam().items[i].pronunciation) << i;
  }
}

// Whitespace is dropped only before a word, so "ice cream " keeps its last space. A pronunciation
// ends at the first closing parenthesis, which makes "b(c" one. Of 300 characters 255 are kept and
// the rest skipped, so z(Z) after them is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarParse,
    ::testing::Values(
        GrammarCase{"two_items", "A(X)B(Y)", {{"A", "X"}, {"B", "Y"}}},
        GrammarCase{"whitespace_between_and_before_items", " \t\r\nhello(HH AH L OW)\n\t world(W ER L D)",
                    {{"hello", "HH AH L OW"}, {"world", "W ER L D"}}},
        GrammarCase{"space_before_paren_stays_in_word", "ice cream (AY S K R IY M)",
                    {{"ice cream ", "AY S K R IY M"}}},
        GrammarCase{"empty_pronunciation", "hm()", {{"hm", ""}}},
        GrammarCase{"empty_word", "(AH)", {{"", "AH"}}},
        GrammarCase{"parentheses_do_not_nest", "a(b(c)d(e)", {{"a", "b(c"}, {"d", "e"}}},
        GrammarCase{"empty_text", "", {}},
        GrammarCase{"blank_text", " \t\n\r ", {}},
        // Malformed text: parsing stops at the item that lacks a parenthesis.
        GrammarCase{"item_without_open_paren_ends_parse", "a(X) trailing words", {{"a", "X"}}},
        GrammarCase{"item_without_close_paren_is_dropped", "a(X)b(Y", {{"a", "X"}}},
        GrammarCase{"word_and_pronunciation_keep_255_characters",
                    std::string(300, 'w') + "(" + std::string(300, 'p') + ")z(Z)",
                    {{std::string(255, 'w'), std::string(255, 'p')}, {"z", "Z"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo::scoring

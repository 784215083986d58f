// espeak-ng's phoneme text in ARPAbet, as the CMU dictionary spells the same
// sounds; the texts are espeak-ng's own for the words named.
#include <gtest/gtest.h>

#include <ostream>

#include "engines/phonetics/letter_to_sound.h"

namespace quillo::phonetics {
namespace {

struct Spelt {
  const char* word;
  const char* espeak;
  const char* arpabet;
};

void PrintTo(const Spelt& s, std::ostream* out) { *out << '"' << s.word << "\" as " << s.espeak; }

class EspeakText : public ::testing::TestWithParam<Spelt> {};

TEST_P(EspeakText, MapsToTheDictionarysPhones) {
  EXPECT_EQ(arpabetOfEspeakText(GetParam().espeak), GetParam().arpabet) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, EspeakText,
    ::testing::Values(
        // Stress marks and variant marks after a base name.
        Spelt{"zorblat", "z_'o@_b_l_a_t", "Z AO R B L AE T"}, Spelt{"little", "l_'I_t#_@L", "L IH T AH L"},
        Spelt{"xylophone", "z_'aI_l_@_f_,oU_n", "Z AY L AH F OW N"},
        // The glottal stop stands for a t; a syllabic n has its schwa.
        Spelt{"button", "b_'V_?_n-", "B AH T AH N"},
        // Centring diphthongs without r end in a schwa, which an r takes over.
        Spelt{"idea", "aI_d_'i@", "AY D IY AH"}, Spelt{"lion", "l_'aI@_n", "L AY AH N"},
        Spelt{"period", "p_'i@_r_I2_;_@_d", "P IY R IH AH D"},
        // An r after an r-coloured vowel is the vowel's own.
        Spelt{"tourist", "t_'U@_r_I_s_t", "T UH R IH S T"}, Spelt{"hurry", "h_'3:_r_i", "HH ER IY"},
        Spelt{"area", "'e@_r_i@", "EH R IY AH"}, Spelt{"beer", "b_'i@3", "B IY R"},
        // Words are separated by spaces; an unknown name gives nothing.
        Spelt{"two words", "t_'u: w_'3:_d_z", "T UW W ER D Z"}, Spelt{"", "", ""},
        Spelt{"unknown", "~~", ""}),
    [](const ::testing::TestParamInfo<Spelt>& info) { return "case" + std::to_string(info.index); });

TEST(LetterToSound, SpellsWordsTheDictionaryLacks) {
  const LetterToSound rules;
  ASSERT_TRUE(rules.ready());
  EXPECT_EQ(rules.phones("zorblat"), "Z AO R B L AE T");
  EXPECT_EQ(rules.phones("cotton"), "K AA T AH N");
  EXPECT_EQ(rules.phones(""), "");
}

}  // namespace
}  // namespace quillo::phonetics

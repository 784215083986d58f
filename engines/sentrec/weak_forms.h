// Weak forms of English function words. In running speech "of" is often
// just a schwa, "and" is "n", "you" is "ya"; a learner who says the weak
// form says the word right. The dictionary has some of them ("the" as
// DH AH and DH IY, "a" as AH and EY, "to" as T UW, T IH and T AH); these
// are the ones it lacks, added as further pronunciations ("word(n)"), which
// every grammar of the word then offers.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace sentrec {

struct WeakForm {
  const char* word;
  const char* phones;
};

const std::vector<WeakForm>& weakForms();

// Adds each weak form the decoder does not have as the word's next
// pronunciation; words the decoder does not know are left alone.
void addWeakForms(Decoder& decoder);

}  // namespace sentrec

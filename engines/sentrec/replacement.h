// Which words the loop phones of the sentence decoding really replaced. The
// sentence match reads a run of loop phones as the words it stands in for,
// but that decoding places words less exactly than the alignment, and one
// run may stand for a word that was said beside one that was not. A word of
// a run counts as replaced only when
//   - loop phones of the sentence decoding lie over at least half of the
//     frames where the alignment put the word (after a pause, the decoding
//     may set the run away from the word, over the silence or the word
//     before it), and
//   - in a run standing for several words, the alignment does not fit it as
//     well as the free phone loop (goodness 0 or better) while another word
//     of the run fits worse: the run then belongs to the words that do not
//     fit. A run whose words all fit stays with the one that fits worst.
#pragma once

#include <vector>

#include "decoder.h"
#include "sentence_match.h"
#include "word_scoring.h"

namespace sentrec {

// `sentencePath` is the path of the sentence decoding (fillers included),
// `aligned` the words of the alignment, one per word of the match.
std::vector<bool> replacedWords(const SentenceMatch& match, const std::vector<Segment>& sentencePath,
                                const std::vector<ScoredWord>& aligned);

}  // namespace sentrec

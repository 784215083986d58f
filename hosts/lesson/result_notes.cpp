/*
 * Turns the numbers of a result into sentences for the learner, and supplies the expected end
 * movement to the reports. explainResult gathers the words below kWeakWordScore from two sources,
 * the recognizer and the comparison with the teacher, then tests a few combinations of scores and
 * adds a note for each that applies. The notes come in a fixed order: sentence score or weak
 * words, intonation, comparison.
 */
#include "result_notes.h"

namespace quillo::lesson {

namespace {

// The words marked for practice, quoted and joined as a sentence lists them.
std::vector<std::string> flaggedWords(const ExerciseResult& r) {
  std::vector<std::string> words;
  for (const auto& w : r.words)
    if (w.score < kWeakWordScore) words.push_back("\"" + w.text + "\"");
  return words;
}

// The words the comparison with the teacher's recording marks, named when
// the comparison scored as many words as the recognizer found.
std::vector<std::string> flaggedAgainstReference(const ExerciseResult& r) {
  std::vector<std::string> words;
  const auto& scores = r.comparison.wordScores;
  // The names are matched by position, so they are used only when the counts agree; otherwise the
  // third score is called "word 3".
  const bool named = scores.size() == r.words.size();
  for (size_t i = 0; i < scores.size(); ++i)
    if (scores[i] < kWeakWordScore) words.push_back(named ? "\"" + r.words[i].text + "\"" : "word " + std::to_string(i + 1));
  return words;
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  // Three items become "a, b and c", two "a and b"; one stands alone and an empty list gives an
  // empty string.
  for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

}  // namespace

bool expectedEndValue(const ExerciseResult& r, float& value) {
  const auto& values = r.exercise->intonation;
  // A negative index, meaning no sentence was chosen, falls back to the first sentence's value.
  const size_t at = r.sentence >= 0 ? static_cast<size_t>(r.sentence) : 0;
  // On false, value is left as the caller set it.
  if (at >= values.size()) return false;
  value = values[at];
  return true;
}

std::string expectedEndMovement(const ExerciseResult& r) {
  float value = 0;
  if (!expectedEndValue(r, value)) return "";
  // Only the sign decides; exactly 0 is "level", which differs from the empty string for a lesson
  // without a value.
  return value > 0 ? "rising" : value < 0 ? "falling" : "level";
}

std::vector<std::string> explainResult(const ExerciseResult& r) {
  std::vector<std::string> notes;
  // With a problem or a score of 0 there is no matched sentence to explain.
  if (!r.problem.empty() || r.score == 0) return notes;
  const std::vector<std::string> weak = flaggedWords(r);
  const std::string flagged = listed(weak);
  const bool several = r.exercise->sentences.size() > 1;
  // Below kCloseScore only the low score is explained and the weak words are not listed: 65 gives
  // this note, while 75 with a weak word gives the next one.
  if (r.score < kCloseScore)
    notes.push_back(std::string("The sentence score (") + std::to_string(r.score) + ") is low: " +
                    (several ? "this was the closest of the given sentences, not necessarily what you said. "
                             : "the take was measured against the one given sentence. ") +
                    "Say it again slowly and clearly.");
  else if (!flagged.empty())
    notes.push_back(std::string(several ? "The recognizer picked this sentence as the closest of the given ones, "
                                        : "The sentence as a whole matched, ") +
                    "but the word scores check each word's sounds on their own: " + flagged +
                    (weak.size() == 1 ? " was" : " were") + " probably not said as written.");
  const std::string movement = expectedEndMovement(r);
  // Asked only of a close sentence, so a learner with a score of 85 and an intonation of 40 gets
  // this note, but one with a score of 60 is told just to repeat the sentence.
  if (!movement.empty() && r.score >= kCloseScore && r.intonation < 50)
    notes.push_back("The words were clear, but the intonation score (" + std::to_string(r.intonation) +
                    ") says your voice did not move as this sentence asks at its end: it should be " + movement +
                    ".");
  if (r.comparison.done) {
    const bool close = r.comparison.accuracy >= kCloseScore;
    const std::vector<std::string> weakAgainstTeacher = flaggedAgainstReference(r);
    // A close take with no marked word gets no note, because the measures then agree.
    if (close && (!weak.empty() || !weakAgainstTeacher.empty())) {
      // Joins the two sources and says which one marked what, for example: "red" against the given
      // sentence, and "blue" against the teacher's recording.
      std::string marked;
      if (!weak.empty()) marked = flagged + " against the given sentence";
      if (!weakAgainstTeacher.empty())
        marked += (marked.empty() ? "" : ", and ") + listed(weakAgainstTeacher) + " against the teacher's recording";
      notes.push_back("Against the teacher's recording the take is close overall (accuracy " +
                      std::to_string(r.comparison.accuracy) +
                      "): that measure compares the whole take's sounds, melody and speed with the teacher's, so a "
                      "few words said differently change it little. The word scores look at one word at a time and "
                      "still mark " + marked + ": practise those words.");
    } else if (!close && weak.empty() && r.score >= kCloseScore) {
      // The opposite case: the recognizer marks no word, yet the accuracy is below kCloseScore, so
      // the advice turns to melody and speed.
      notes.push_back("Every word was recognised as written, but the take is not close to the teacher's recording "
                      "(accuracy " + std::to_string(r.comparison.accuracy) +
                      "): listen to the teacher and copy the melody (pitch " + std::to_string(r.comparison.pitch) +
                      ") and the speed (speed " + std::to_string(r.comparison.speed) + ").");
    }
  }
  return notes;
}

}  // namespace quillo::lesson

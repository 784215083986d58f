/*
 * Writes lesson results in two forms: coloured text for one exercise at a time, and one JSON
 * document for all of them. Both take the same ExerciseResult and share the helpers at the top, so
 * they agree on what counts as a match and on which words need practice. The end movement and the
 * notes come from the result_notes functions in both forms. The text form stops at an exercise's
 * problem, while the JSON form records the problem and still writes the other fields.
 */
#include "report.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quillo::lesson {

namespace {

// From 80 up is green, from kWeakWordScore (60) up yellow, below that red: 79 is yellow and 59
// red. Without colour it returns an empty string, so callers can stream it unconditionally.
const char* scoreColour(int32_t score, bool colour) {
  if (!colour) return "";
  return score >= 80 ? "\033[32m" : score >= kWeakWordScore ? "\033[33m" : "\033[31m";
}

const char* bold(bool colour) { return colour ? "\033[1m" : ""; }
const char* reset(bool colour) { return colour ? "\033[0m" : ""; }

// The words of a pronunciation grammar, for showing it to the learner.
std::string wordsOfGrammar(const std::string& grammar) {
  // Keeps the text before each "(" and jumps past the next ")": "hello(abc) world(def)" gives
  // "hello world". Text after the last closed bracket is dropped, and an unclosed bracket ends the
  // scan.
  std::string words;
  for (size_t at = 0; at < grammar.size();) {
    const size_t open = grammar.find('(', at), close = grammar.find(')', open);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string word = grammar.substr(at, open - at);
    word.erase(0, word.find_first_not_of(" \t\r\n"));
    words += (words.empty() ? "" : " ") + word;
    at = close + 1;
  }
  return words;
}

// The matched sentence and its text are reported only when this holds; a score of 0 means that no
// expected sentence fitted.
bool matched(const ExerciseResult& r) { return r.problem.empty() && r.score > 0; }

// Reads numbers separated by white space and stops at the first thing that is not one: "1.5 2 x 3"
// gives 1.5 and 2.
std::vector<double> prosodyValues(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// A negative frame means that the word has no place in the take, which JSON shows as null.
nlohmann::ordered_json frameOrNull(int32_t frame) {
  return frame < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(frame);
}

}  // namespace

void printLessonTitle(std::ostream& out, const Lesson& lesson, bool colour) {
  out << bold(colour) << lesson.title << reset(colour) << "\n";
}

void printPrompt(std::ostream& out, const Exercise& x, bool colour) {
  // For a grammar exercise the sentence holds bracketed parts, which are stripped before the
  // learner sees it.
  const auto shown = [&](const std::string& s) { return "\"" + (x.grammar ? wordsOfGrammar(s) : s) + "\""; };
  out << "\n" << bold(colour) << x.title << reset(colour) << "\n";
  if (x.sentences.size() == 1) {
    out << "  say " << shown(x.sentences[0]) << "\n";
    return;
  }
  out << "  say one of these sentences:\n";
  for (size_t i = 0; i < x.sentences.size(); ++i) out << "    " << i + 1 << ". " << shown(x.sentences[i]) << "\n";
}

void printExerciseResult(std::ostream& out, const ExerciseResult& r, bool colour) {
  const Exercise& x = *r.exercise;
  if (!r.problem.empty()) {
    out << "  " << r.problem << "\n";
    return;
  }
  out << "  take: " << r.takeMs << " ms";
  if (!r.takeFile.empty()) out << ", saved as " << r.takeFile;
  if (!r.mp3File.empty()) out << " and " << r.mp3File;
  out << "\n";
  if (!matched(r)) {
    out << "  best match: none of the expected sentences (score 0)\n";
  } else {
    out << "  best match: ";
    if (x.sentences.size() > 1) out << "sentence " << r.sentence + 1 << " of " << x.sentences.size() << ", ";
    out << "\"" << r.said << "\"  score " << scoreColour(r.score, colour) << r.score << reset(colour) << "\n";
    // The movement is empty when the lesson gives no value for this sentence, and the intonation
    // line is then left out.
    if (const std::string movement = expectedEndMovement(r); !movement.empty())
      out << "  intonation score: " << scoreColour(r.intonation, colour) << r.intonation << reset(colour)
          << " (the end should be " << movement << ")\n";
    // The widths 18, 6 and 14 must stay the same as in the rows below, or the headings no longer
    // stand over their columns.
    out << "  " << std::left << std::setw(18) << "word" << std::right << std::setw(6) << "score" << std::setw(14)
        << "frames" << "  pattern\n";
    for (const auto& w : r.words) {
      std::string frames = w.firstFrame < 0 ? "-" : std::to_string(w.firstFrame) + "-" + std::to_string(w.lastFrame);
      // A width applies only to the next item written, so the colour code goes out before setw(6);
      // after it, the code would take the padding meant for the score.
      out << "  " << std::left << std::setw(18) << w.text << std::right << scoreColour(w.score, colour)
          << std::setw(6) << w.score << reset(colour) << std::setw(14) << frames << "  " << w.pattern
          << (w.score < kWeakWordScore ? "   <- practise this word" : "") << "\n";
    }
  }
  if (!r.comparison.problem.empty()) out << "  against the reference: " << r.comparison.problem << "\n";
  for (const auto& f : r.failures) out << "  " << f << "\n";
  if (r.comparison.done) {
    out << "  against the reference: accuracy " << r.comparison.accuracy << ", pitch " << r.comparison.pitch
        << ", speed " << r.comparison.speed << "\n";
    if (!r.comparison.wordScores.empty()) {
      out << "  word scores against the reference:";
      const auto& scores = r.comparison.wordScores;
      // Scores are paired with words by position, which is sound only when both lists have the
      // same length; otherwise the scores are printed without names.
      const bool named = scores.size() == r.words.size();
      for (size_t i = 0; i < scores.size(); ++i)
        out << (i ? ", " : " ") << (named ? r.words[i].text + " " : "") << scoreColour(scores[i], colour) << scores[i]
            << reset(colour);
      out << "\n";
    }
  }
  for (const auto& note : explainResult(r)) out << "  note: " << note << "\n";
  if (!r.pictureFile.empty()) out << "  picture: " << r.pictureFile << "\n";
  if (!r.snapshotFile.empty()) out << "  control's display: " << r.snapshotFile << "\n";
}

void printJson(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results) {
  using json = nlohmann::ordered_json;
  // The ordered type keeps keys in the order of insertion, so the order of the statements below is
  // the order in the output.
  json doc;
  doc["lesson"] = lesson.title;
  doc["exercises"] = json::array();
  for (size_t i = 0; i < results.size(); ++i) {
    const ExerciseResult& r = results[i];
    json e;
    e["number"] = i + 1;
    e["title"] = r.exercise->title;
    e["sentences"] = r.exercise->sentences;
    if (!r.problem.empty()) e["problem"] = r.problem;
    e["recorded"] = r.recorded;
    e["take_ms"] = r.takeMs;
    // Sentences are counted from 0 inside the program and from 1 in both reports.
    e["sentence"] = matched(r) ? json(r.sentence + 1) : json(nullptr);
    e["best_match"] = matched(r) ? json(r.said) : json(nullptr);
    e["score"] = r.score;
    if (const std::string movement = expectedEndMovement(r); matched(r) && !movement.empty()) {
      float value = 0;
      // The return value needs no check: a movement that is not empty comes from the same lookup,
      // so the value exists.
      expectedEndValue(r, value);
      e["intonation_score"] = r.intonation;
      e["expected_end_movement"] = movement;
      e["expected_end_value"] = value;
    }
    e["words"] = json::array();
    for (const auto& w : r.words)
      e["words"].push_back({{"word", w.text}, {"score", w.score}, {"practise", w.score < kWeakWordScore},
                            {"first_frame", frameOrNull(w.firstFrame)}, {"last_frame", frameOrNull(w.lastFrame)},
                            {"pattern", w.pattern}, {"prosody", prosodyValues(w.prosody)}});
    // The key has three states: scores when the comparison was done, a problem when it reported
    // one, and otherwise no key at all.
    if (r.comparison.done)
      e["comparison"] = {{"accuracy", r.comparison.accuracy}, {"pitch", r.comparison.pitch},
                         {"speed", r.comparison.speed}, {"word_scores", r.comparison.wordScores}};
    else if (!r.comparison.problem.empty())
      e["comparison"] = {{"problem", r.comparison.problem}};
    e["notes"] = explainResult(r);
    e["failures"] = r.failures;
    // File keys appear only for files that have a name, so a reader must expect them to be absent.
    if (!r.takeFile.empty()) e["take_file"] = r.takeFile;
    if (!r.mp3File.empty()) e["mp3_file"] = r.mp3File;
    if (!r.pictureFile.empty()) e["picture"] = r.pictureFile;
    if (!r.snapshotFile.empty()) e["snapshot"] = r.snapshotFile;
    doc["exercises"].push_back(e);
  }
  out << doc.dump(2) << "\n";
}

}  // namespace quillo::lesson

#include "report.h"

#include <iomanip>
#include <nlohmann/json.hpp>

namespace quillo::lesson {

namespace {

const char* scoreColour(int32_t score, bool colour) {
  if (!colour) return "";
  return score >= 80 ? "\033[32m" : score >= kWeakWordScore ? "\033[33m" : "\033[31m";
}

const char* reset(bool colour) { return colour ? "\033[0m" : ""; }

}  // namespace

void printTable(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results, bool colour) {
  out << "\n" << (colour ? "\033[1m" : "") << lesson.title << reset(colour) << "\n";
  for (const auto& r : results) {
    const Exercise& x = *r.exercise;
    out << "\n" << (colour ? "\033[1m" : "") << x.title << reset(colour) << "\n";
    if (!r.problem.empty()) {
      out << "  " << r.problem << "\n";
      continue;
    }
    out << "  take: " << r.takeMs << " ms";
    if (!r.takeFile.empty()) out << ", saved as " << r.takeFile;
    if (!r.mp3File.empty()) out << " and " << r.mp3File;
    out << "\n";
    if (r.score == 0) {
      out << "  said: none of the expected sentences (score 0)\n";
    } else {
      out << "  said: sentence " << r.sentence + 1 << ", \"" << r.said << "\"  score " << scoreColour(r.score, colour)
          << r.score << reset(colour) << "\n";
      if (!x.intonation.empty()) out << "  intonation score: " << r.intonation << "\n";
      out << "  " << std::left << std::setw(18) << "word" << std::right << std::setw(6) << "score" << std::setw(14)
          << "frames" << "  pattern\n";
      for (const auto& w : r.words) {
        std::string frames = w.firstFrame < 0 ? "-" : std::to_string(w.firstFrame) + "-" + std::to_string(w.lastFrame);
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
        for (int32_t s : r.comparison.wordScores) out << " " << scoreColour(s, colour) << s << reset(colour);
        out << "\n";
      }
    }
    if (!r.pictureFile.empty()) out << "  picture: " << r.pictureFile << "\n";
    if (!r.snapshotFile.empty()) out << "  control's display: " << r.snapshotFile << "\n";
  }
}

void printJson(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results) {
  nlohmann::json doc;
  doc["lesson"] = lesson.title;
  doc["exercises"] = nlohmann::json::array();
  for (const auto& r : results) {
    nlohmann::json e;
    e["title"] = r.exercise->title;
    e["sentences"] = r.exercise->sentences;
    if (!r.problem.empty()) e["problem"] = r.problem;
    e["take_ms"] = r.takeMs;
    e["sentence"] = r.sentence;
    e["said"] = r.said;
    e["score"] = r.score;
    e["intonation_score"] = r.intonation;
    e["words"] = nlohmann::json::array();
    for (const auto& w : r.words)
      e["words"].push_back({{"word", w.text}, {"score", w.score}, {"first_frame", w.firstFrame},
                            {"last_frame", w.lastFrame}, {"pattern", w.pattern}, {"prosody", w.prosody}});
    if (r.comparison.done)
      e["comparison"] = {{"accuracy", r.comparison.accuracy}, {"pitch", r.comparison.pitch},
                         {"speed", r.comparison.speed}, {"word_scores", r.comparison.wordScores}};
    else if (!r.comparison.problem.empty())
      e["comparison"] = {{"problem", r.comparison.problem}};
    if (!r.failures.empty()) e["failures"] = r.failures;
    e["take_file"] = r.takeFile;
    if (!r.mp3File.empty()) e["mp3_file"] = r.mp3File;
    e["picture"] = r.pictureFile;
    if (!r.snapshotFile.empty()) e["snapshot"] = r.snapshotFile;
    doc["exercises"].push_back(e);
  }
  out << doc.dump(2) << "\n";
}

}  // namespace quillo::lesson

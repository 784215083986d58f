// Prints the engine's raw figures for the comparison set (for calibration).
#include <cstdio>
#include <string>
#include <vector>

#include "asrapi/asrapi.h"
#include "comparison_set.h"
#include "engine_settings.h"
#include "phonetics/cmu_dictionary.h"
#include "comparison_line.h"

// Calls the comparison line directly, without the control or its grammar text. Each of the 8
// references meets 6 voices at 3 tempos with 2 sentences, which gives 288 printed lines.
int main(int argc, char** argv) {
  using namespace quillo::testing;
  const std::string folder = argc > 1 ? argv[1] : "English_8k/";
  auto settings = asrapi::readSettings(folder);
  if (!settings) return 1;
  quillo::phonetics::CmuDictionary dictionary(settings->dictionary);
  asrapi::ComparisonLine line(*settings, dictionary);
  for (size_t r = 0; r < kSentences.size(); ++r) {
    const std::string refPath = "/tmp/cmp_probe_ref.pcm";
    const auto ref = speak(kSentences[r], kTeacher, 8000);
    FILE* f = std::fopen(refPath.c_str(), "wb");
    // Bare 16-bit samples without a header, 2 bytes each, which is the raw form a .pcm reference
    // has.
    std::fwrite(ref.data(), 2, ref.size(), f);
    std::fclose(f);
    std::vector<asrapi::SentenceWord> words;
    size_t at = 0;
    const std::string& s = kSentences[r];
    while (at < s.size()) {
      size_t sp = s.find(' ', at);
      // The last word has no space after it, so the end of the text stands in; `at` then becomes
      // size + 1 and ends the loop.
      if (sp == std::string::npos) sp = s.size();
      words.push_back({s.substr(at, sp - at), ""});
      at = sp + 1;
    }
    for (const auto& v : kLearnerVoices) {
      for (int tempo : kTempos) {
        for (size_t t = 0; t < kSentences.size(); ++t) {
          // Keeps the right sentence and one wrong one, the next in the list; for the last, r = 7,
          // that wraps round to 0.
          if (t != r && t != (r + 1) % kSentences.size()) continue;
          const auto take = speak(kSentences[t], Voice{v, tempo, 50}, 8000);
          // Zeroed for each comparison, so a run that fills in nothing prints zeros and not the
          // figures of the run before.
          AsrResult result{};
          line.compare(words, refPath, take, result);
          std::printf("%zu %zu %s %d same=%d words=%d acc=%d pitch=%d speed=%d\n", r, t, v.c_str(), tempo,
                      t == r, result.wordNumber, result.accuracy, result.pitch, result.speed);
        }
      }
    }
  }
}

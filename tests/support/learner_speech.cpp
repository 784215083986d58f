/*
 * Joins three text tables on reading and speaker ids into one list of readings, then decodes a
 * reading's audio only when asked. open builds the list once and readings copies out the part a
 * caller wants. Folds belong to speakers, so one speaker's readings never fall on both sides of
 * the split.
 */
#include "learner_speech.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "program_output.h"

namespace quillo::testing {

namespace {

// Each line's first field and the rest of the line after one separator.
std::map<std::string, std::string> readTable(const std::string& path) {
  std::map<std::string, std::string> table;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Files with CRLF line ends would otherwise leave a carriage return at the end of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t cut = line.find_first_of(" \t");
    if (cut == std::string::npos) continue;
    std::string rest = line.substr(cut + 1);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    // An id that comes twice keeps its last line.
    table[line.substr(0, cut)] = rest;
  }
  return table;
}

}  // namespace

std::string LearnerSpeech::defaultFolder() { return QUILLO_SOURCE_DIR "/../shared/data/learner-speech"; }

std::optional<LearnerSpeech> LearnerSpeech::open(const std::string& folder) {
  const auto prompts = readTable(folder + "/text");
  const auto speakers = readTable(folder + "/utt2spk");
  const auto ages = readTable(folder + "/spk2age");
  // The ages may be missing: each age is then 0, which child() counts as a child.
  if (prompts.empty() || speakers.empty()) return std::nullopt;
  std::vector<std::string> speakerIds;
  for (const auto& [id, speaker] : speakers) speakerIds.push_back(speaker);
  std::sort(speakerIds.begin(), speakerIds.end());
  // The list has one entry per reading until here; without this, an index would count readings,
  // not speakers.
  speakerIds.erase(std::unique(speakerIds.begin(), speakerIds.end()), speakerIds.end());

  LearnerSpeech set;
  for (const auto& [id, prompt] : prompts) {
    const auto speaker = speakers.find(id);
    // A prompt whose id has no speaker is left out.
    if (speaker == speakers.end()) continue;
    LearnerReading r;
    r.id = id;
    r.speaker = speaker->second;
    const auto age = ages.find(r.speaker);
    r.age = age == ages.end() ? 0 : std::atoi(age->second.c_str());
    r.prompt = prompt;
    r.audioPath = folder + "/audio/SPEAKER" + r.speaker + "/" + id + ".flac";
    // Ids compare as strings. The tenth speaker in that order has index 9, so fold 4, and is held
    // out.
    const size_t index = size_t(std::lower_bound(speakerIds.begin(), speakerIds.end(), r.speaker) - speakerIds.begin());
    // The team's split: speakers in ascending order, every fifth one held out.
    r.fold = int(index % 5);
    set.readings_.push_back(std::move(r));
  }
  // The readings come in id order from the map; a stable sort keeps that order within each
  // speaker.
  std::stable_sort(set.readings_.begin(), set.readings_.end(),
                   [](const LearnerReading& a, const LearnerReading& b) { return a.speaker < b.speaker; });
  return set;
}

std::vector<LearnerReading> LearnerSpeech::readings(SpeakerSet which) const {
  std::vector<LearnerReading> out;
  for (const LearnerReading& r : readings_) {
    const bool wanted = which == SpeakerSet::All || (which == SpeakerSet::HeldOut && r.heldOut()) ||
                        (which == SpeakerSet::Tuning && !r.heldOut()) ||
                        (which == SpeakerSet::Calibration && r.calibration());
    if (wanted) out.push_back(r);
  }
  return out;
}

std::vector<int16_t> loadReading(const LearnerReading& reading) {
  std::vector<char> raw;
  if (!runProgram({"sox", "-q", reading.audioPath, "-r", "16000", "-b", "16", "-c", "1", "-e", "signed-integer",
                   "-t", "raw", "-"},
                  raw))
    return {};
  // Two bytes make a sample; an odd last byte is dropped, so 5 bytes give 2 samples.
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

}  // namespace quillo::testing

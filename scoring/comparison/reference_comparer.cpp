#include "reference_comparer.h"

#include <cstdio>

#include "platform/files/replacement_file.h"
#include "platform/system/trace.h"
#include "scoring/pron_grammar/pron_grammar.h"
#include "reference_input.h"
#include "take_decimation.h"

namespace quillo::scoring {
namespace {

constexpr uint32_t kEngineRate = 8000;

char* textOrNull(std::string& text) { return text.empty() ? nullptr : text.data(); }

}  // namespace

void ReferenceComparer::Tables::set(int32_t i, const std::string& word, const std::string& pron) {
  const auto at = static_cast<size_t>(i);
  words[at] = word;
  prons[at] = pron;
  wordPointers[at] = textOrNull(words[at]);
  pronPointers[at] = textOrNull(prons[at]);
}

ReferenceComparer::ReferenceComparer(audio::Take& take, const std::string& moduleFolder,
                                     recordings::Recordings& recordings, AsrEngine engine)
    : take_(take), moduleFolder_(moduleFolder), recordings_(recordings), engine_(engine) {}

ReferenceComparer::~ReferenceComparer() {
  // A control destroyed without CMPRelease still gives its line and its hold
  // on the engine back, so other controls in the process keep theirs. The
  // take history's files stay: only the methods delete them.
  releaseEngine();
}

bool ReferenceComparer::CMPInit() {
  if (ready_) return false;
  if (!recordings_.encoderLoaded()) recordings_.loadEncoder();
  const std::string dataPath = moduleFolder_ + "English_8k";
  platform::trace("data path: %s\n", dataPath.c_str());
  engine_.setSystemDir(dataPath.c_str());
  engineStarted_ = engine_.sysInit(0) == 0;
  if (engineStarted_) {
    line_ = engine_.lineInit();
    if (line_ != 0) tables_ = std::make_unique<Tables>();
  }
  // Ready whatever the outcome: a failed start is not retried.
  ready_ = true;
  return true;
}

void ReferenceComparer::releaseEngine() {
  // Only what was started is released, and only once.
  if (line_ != 0) engine_.lineRelease(line_);
  if (engineStarted_) engine_.sysRelease();
  line_ = 0;
  engineStarted_ = false;
}

void ReferenceComparer::CMPRelease() {
  releaseEngine();
  tables_.reset();
  recordings_.ClearHistory();
}

bool ReferenceComparer::refuse(const std::string& cause) {
  fault_ = cause;
  platform::trace("reference: %s\n", cause.c_str());
  return false;
}

bool ReferenceComparer::CMPInput(const std::string& sen, const std::string& ref) {
  if (!tables_) return refuse("the comparison engine is not started");
  fault_.clear();
  recordings::Downloads& downloads = recordings_.downloads();
  downloads.clear();
  const std::string target = downloadTarget(moduleFolder_);
  platform::replaceFileWith(target, nullptr, 0);  // emptied: no earlier reference is taken for this one
  std::string downloadError;
  const bool web = recordings::isWebAddress(ref);
  const bool downloaded = web && downloads.toMemoryAndFile(ref, target, &downloadError);

  recognizedText_.clear();
  referencePath_ = referencePathFor(ref, moduleFolder_, downloaded, target);
  const std::string why = prepareReference();
  referenceUsable_ = why.empty();
  if (!referenceUsable_) {
    // A web reference that did not arrive is named by why it did not.
    return refuse(web && !downloaded ? "cannot download " + ref + ": " + downloadError : why);
  }

  const std::vector<GrammarItem> items = parseGrammar(sen);
  std::string text;
  for (const GrammarItem& item : items) text += item.word + ' ';
  // The tables have 256 entries and the text buffer 1024 bytes: a longer
  // sentence is refused whole rather than cut.
  if (items.size() > static_cast<size_t>(kTableEntries) || text.size() > kTextCapacity) {
    referenceUsable_ = false;
    return refuse("sentence too long");
  }
  for (size_t i = 0; i < items.size(); ++i) {
    tables_->set(static_cast<int32_t>(i), items[i].word, items[i].pronunciation);
  }
  recognizedText_ = text;
  wordCount_ = static_cast<int32_t>(items.size());
  return true;
}

std::string ReferenceComparer::prepareReference() {
  if (!endsInWav(referencePath_)) return "";
  std::string why = stripWavHeader(referencePath_, tempPcm_);
  if (why.empty()) referencePath_ = tempPcm_.path();
  return why;
}

std::vector<int16_t> ReferenceComparer::samplesToCompare() {
  std::vector<int16_t> samples;
  uint32_t rate;
  {
    audio::TakeGuard guard(take_.lock());
    // A wave of no more than a header's words holds no take.
    if (!take_.hasWave() || take_.waveCount() <= audio::Take::kHeaderWords) return {};
    take_.countWaveInSamples();
    samples.assign(take_.samples().begin(), take_.samples().end());
    rate = take_.header().sampleRate;
  }
  comparisonSamples_ = everySecondSample(samples);
  if (comparisonSamples_.empty()) return {};
  if (rate == kEngineRate) return samples;
  return comparisonSamples_;
}

bool ReferenceComparer::CMPDoASR() {
  platform::trace("CMPDoASR \n");
  const std::vector<int16_t> samples = samplesToCompare();
  if (samples.empty()) {
    fault_ = "no take to compare";
    return false;
  }
  if (line_ == 0 || !tables_) return refuse("the comparison engine is not started");
  if (!referenceUsable_) {  // the input's fault is traced and kept already
    if (fault_.empty()) fault_ = "no reference given";
    return false;
  }
  // The engine takes 32-bit sizes: a take beyond them is refused.
  if (samples.size() > static_cast<size_t>(INT32_MAX / 2)) {
    fault_ = "the take is too long to compare";
    return false;
  }

  accuracy_ = pitch_ = speed_ = 0;
  AsrResult result{};
  platform::trace("begin Asr_RecognizeX\n");
  engine_.recognizeX(line_, wordCount_, tables_->wordPointers.data(), tables_->pronPointers.data(),
                     referencePath_.c_str(), samples.data(), static_cast<int32_t>(samples.size() * 2), &result, 0);
  if (result.wordNumber != wordCount_) {
    platform::trace("icount error :%d\n", result.wordNumber);
    platform::trace("after delete psi\n");
    fault_ = "the comparison engine placed " + std::to_string(result.wordNumber) + " of the sentence's " +
             std::to_string(wordCount_) + " words in " + referencePath_;
    return false;
  }
  accuracy_ = result.accuracy;
  pitch_ = result.pitch;
  speed_ = result.speed;

  const auto count = static_cast<size_t>(wordCount_);
  std::vector<AsrWordRecord> words(count);
  std::vector<int32_t> firstValues(count);
  std::vector<int32_t> secondValues(count);
  result.words = words.data();
  result.firstFrames = firstValues.data();
  result.lastFrames = secondValues.data();
  engine_.recognizeX(line_, 0, nullptr, nullptr, nullptr, nullptr, 0, &result, 0);
  for (size_t i = 0; i < count; ++i) wordScores_[i] = words[i].score;
  fault_.clear();
  platform::trace("free psi\n");
  return true;
}

int32_t ReferenceComparer::CMPGetWordScore(int32_t index) const {
  if (index < 0 || index >= kTableEntries) return 0;
  return wordScores_[static_cast<size_t>(index)];
}

}  // namespace quillo::scoring

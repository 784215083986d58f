/*
 * Takes one exercise from its sentences to a filled ExerciseResult by calling the control's
 * methods by name. The steps run in a fixed order: recognizer set up, optional countdown,
 * recording, optional playback, scoring, optional comparison with a reference, saving, and last
 * the report picture. Waiting is done by pumping the control's message loop until the event
 * counters or a fault say a step is over. A failed start or recording ends the run early with a
 * problem text, while a failed comparison or save is noted and the remaining steps still run.
 */
#include "exercise_runner.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "control/quillo_view.h"
#include "hosts/embedding/dispatch_client.h"
#include "hosts/embedding/event_sink.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/scoped_bstr.h"
#include "report_picture.h"

namespace quillo::lesson {

namespace {

using embedding::Arg;
using embedding::DispatchClient;
using embedding::EventSink;
using Clock = std::chrono::steady_clock;

// How long past its length a recording may take to end before the host gives up on it.
constexpr int32_t kRecordingGraceMs = 15000;

// Pumps the control's messages until `done` holds or `limit` passes.
template <typename F>
bool pumpUntil(ControlHandle& control, F done, std::chrono::milliseconds limit, const std::function<void()>& tick = {}) {
  // The condition is tested before the clock, so one that already holds gives true even with a
  // zero limit. The clock is read between passes of the message loop, so a wait can overrun its
  // limit by about one pass.
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    control.runMessageLoop(20);
    if (tick) tick();
  }
  return true;
}

std::vector<int16_t> readTakeSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first 44 bytes are skipped as the header and the rest is taken as 16-bit samples. A file
  // of 1044 bytes gives (1044 - 44) / 2 = 500 samples, and an odd last byte is dropped. A file
  // that cannot be opened reads as no bytes and so gives no samples.
  if (bytes.size() <= 44) return {};
  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The fault text a view getter gives, "" when there is none.
std::string faultOf(control::IQuilloView* view, com::HRESULT (control::IQuilloView::*getter)(com::BSTR*)) {
  if (!view) return "";
  com::ScopedBstr text;
  if ((view->*getter)(text.ReleaseAndGetAddressOf()) != com::S_OK) return "";
  return text.utf8();
}

void drawTerminalMeter(float level, float progress) {
  auto bar = [](float f, int width) {
    // Clamping keeps n between 0 and width, so neither string length can go negative: 0.5 at width
    // 30 gives 15 of each character.
    const int n = static_cast<int>(std::clamp(f, 0.0f, 1.0f) * width);
    return std::string(n, '#') + std::string(width - n, '.');
  };
  // The carriage return redraws the meter over itself, so the caller prints the newline once
  // recording is over.
  std::fprintf(stderr, "\r  recording [%s] %3d%%   level [%s]", bar(progress, 30).c_str(),
               static_cast<int>(progress * 100), bar(level, 20).c_str());
  std::fflush(stderr);
}

// The meter panel in English, in colours that stand out on its white panel.
void useEnglishMeters(DispatchClient& control) {
  control.call("SetProgressString", {std::string("progress"), std::string("volume"), std::string("best range")});
  control.call("SetProgressColor", {int16_t{0}, int16_t{128}, int16_t{0}});
  control.call("SetVolumeColor", {int16_t{0}, int16_t{70}, int16_t{200}});
}

}  // namespace

ExerciseResult runExercise(ControlHandle& handle, const Exercise& x, int number, const RunOptions& options) {
  ExerciseResult r;
  r.exercise = &x;
  DispatchClient control(handle.get());
  EventSink events(handle.get());
  com::ComPtr<control::IQuilloView> view;
  // The view is optional: when the control does not give this interface the pointer stays null,
  // and every use below tests it or goes through faultOf, which accepts null.
  com::queryInterface(handle.get(), control::IID_IQuilloView, view);
  // Undoes ASRInit and hides the window. It is called on both returns that follow a successful
  // ASRInit.
  const auto release = [&] {
    control.call("ASRRelease");
    if (view && options.onScreen) view->ShowOnScreen(0);
  };

  if (!control.callBool("ASRInit")) {
    r.problem = "the sentence recognizer could not start";
    return r;
  }
  std::vector<Arg> sentences{static_cast<int32_t>(x.sentences.size())};
  // The count goes first and is always followed by four texts, padded with empty ones: two
  // sentences become 2, first, second, "", "".
  for (size_t i = 0; i < 4; ++i) sentences.push_back(i < x.sentences.size() ? x.sentences[i] : std::string());
  control.call(x.grammar ? "ASRInputSentenceWithPron" : "ASRInputSentence", sentences);
  if (!x.intonation.empty()) {
    std::vector<Arg> values{static_cast<int16_t>(x.intonation.size())};
    // The same padding to four, with 0. The type is spelled out so that the argument is held as a
    // float.
    for (size_t i = 0; i < 4; ++i) values.emplace_back(std::in_place_type<float>, i < x.intonation.size() ? x.intonation[i] : 0.0f);
    control.call("ASRInputIntonation", values);
  }

  control.call("DisplayWav", {x.waveform});
  if (!options.builtInLabels) useEnglishMeters(control);
  if (view) {
    view->SetExtent(400, 200);
    if (options.onScreen) view->ShowOnScreen(1);
  }

  const auto tell = [&](const std::string& text) {
    if (options.tell) options.tell(text);
  };
  for (int left = options.countdownSeconds; left > 0; --left) {
    tell(left == options.countdownSeconds ? "  recording in " + std::to_string(left) : " " + std::to_string(left));
    // This condition never holds, so the call is a one-second wait during which the control's
    // messages are still handled.
    pumpUntil(handle, [] { return false; }, std::chrono::seconds(1));
  }
  tell(options.countdownSeconds > 0 ? " ... speak now\n" : "  recording\n");

  // Record until the control stops at the exercise's length, or its device fails.
  control.call("StartRecord", {x.recordMs});
  std::string recordingFault;
  const auto failed = [&] {
    // The assignment keeps the fault text for the message built below, and a text that is not
    // empty counts as failure. Without a view no fault is seen, so only the end event or the time
    // limit stops the wait.
    return !(recordingFault = faultOf(view.Get(), &control::IQuilloView::GetRecordingFault)).empty();
  };
  const bool ended = pumpUntil(
      handle, [&] { return events.endReco() > 0 || failed(); },
      std::chrono::milliseconds(x.recordMs + kRecordingGraceMs), [&] {
        float level = 0, progress = 0;
        if (options.terminalMeter && view && com::succeeded(view->GetMeter(&level, &progress))) drawTerminalMeter(level, progress);
      });
  if (options.terminalMeter) std::fprintf(stderr, "\n");
  // No end event has come, because of a fault or the time limit. The control is told to stop and
  // gets up to five seconds to report it; the outcome is still decided by recordingFault and
  // ended, not by this second wait.
  if (events.endReco() == 0) {
    control.call("StopRecord");
    pumpUntil(handle, [&] { return events.endReco() > 0; }, std::chrono::seconds(5));
  }
  // A fault text takes precedence over the timeout. For a recording of 5000 ms the limit named
  // here is 20000 ms.
  if (!recordingFault.empty() || !ended) {
    r.problem = recordingFault.empty()
                    ? "the recording did not end within " + std::to_string(x.recordMs + kRecordingGraceMs) + " ms"
                    : "cannot record: " + recordingFault;
    release();
    return r;
  }
  r.recorded = true;
  const std::string base = options.outputFolder + "exercise-" + std::to_string(number);
  if (view && !options.onScreen) {
    const com::ScopedBstr png(base + "-display.png");
    if (view->SaveSnapshot(png.Get()) == com::S_OK) r.snapshotFile = base + "-display.png";
  }

  if (options.play) {
    // The counter is read before StartPlay, so that an end event arriving during that call still
    // counts as the end of this playback.
    const int before = events.endPlay();
    tell("  playing back your take\n");
    control.call("StartPlay");
    pumpUntil(handle, [&] { return events.endPlay() > before; }, std::chrono::milliseconds(x.recordMs + 10000));
  }

  control.call("ASRDoASR");
  r.sentence = control.callLong("ASRGetCorrectOne");
  r.score = control.callLong("ASRGetScore");
  r.said = control.callString("ASRGetCorrectStr");
  // For a text with nothing but spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // the whole text is erased.
  r.said.erase(r.said.find_last_not_of(' ') + 1);  // grammar sentences come with a trailing space
  r.intonation = control.callLong("ASRGetIntonationScore");
  const auto texts = wordsOf(r.said);
  const int32_t count = control.callLong("ASRGetWordCount");
  for (int32_t i = 0; i < count; ++i) {
    WordResult w;
    // The word count comes from the control and the texts from splitting the sentence, so the two
    // may differ. A word without a text is shown by its position: index 2 becomes "#3".
    w.text = i < static_cast<int32_t>(texts.size()) ? texts[i] : "#" + std::to_string(i + 1);
    w.score = control.callLong("ASRGetWordScore", {i});
    w.pattern = control.callString("ASRGetWordPattern", {static_cast<int16_t>(i)});
    w.prosody = control.callString("ASRGetWordProsody", {static_cast<int16_t>(i), static_cast<int16_t>(5)});
    if (view) view->GetWordSpan(i, &w.firstFrame, &w.lastFrame);
    r.words.push_back(w);
  }
  if (view) {
    int32_t frames = 0;
    // The first call passes no buffer and only fetches the number of frames, which sizes the
    // vector the second call fills.
    view->GetPitchContour(nullptr, 0, &frames);
    r.pitch.resize(static_cast<size_t>(std::max(frames, 0)));
    view->GetPitchContour(r.pitch.data(), frames, &frames);
  }

  if (!x.reference.empty()) {
    control.callBool("CMPInit");
    // An index outside the list, such as -1, falls back to the first sentence, so the list must
    // not be empty; readLesson ensures that.
    const std::string sentence = r.sentence >= 0 && r.sentence < static_cast<int32_t>(x.sentences.size())
                                     ? x.sentences[r.sentence] : x.sentences[0];
    // CMPDoASR runs only when CMPInput accepted the sentence and the reference.
    if (control.callBool("CMPInput", {sentence, x.reference}) && control.callBool("CMPDoASR")) {
      r.comparison.done = true;
      r.comparison.accuracy = control.callLong("CMPGetAccuracyScore");
      r.comparison.pitch = control.callLong("CMPGetPitchScore");
      r.comparison.speed = control.callLong("CMPGetSpeedScore");
      const int32_t n = control.callLong("CMPGetWordCount");
      for (int32_t i = 0; i < n; ++i) r.comparison.wordScores.push_back(control.callLong("CMPGetWordScore", {i}));
    } else {
      r.comparison.problem = faultOf(view.Get(), &control::IQuilloView::GetReferenceFault);
      // A comparison that failed must leave some text here, since failed() looks at problem and
      // not at done.
      if (r.comparison.problem.empty()) r.comparison.problem = "the comparison failed";
    }
    control.call("CMPRelease");
  }

  // The take: one numbered take in the history, and a copy kept in the output folder.
  if (!control.callBool("SaveThisWave")) r.failures.push_back("the take could not be kept in the take history");
  // A file name is stored only once its save succeeded; otherwise the name stays empty and a line
  // is added to failures.
  const auto saved = [&](bool done, const std::string& path, std::string& kept) {
    if (done) kept = path;
    else r.failures.push_back("the take could not be saved as " + path);
  };
  saved(control.callBool("SaveWaveToFile", {base + ".wav"}), base + ".wav", r.takeFile);
  if (options.mp3) saved(control.callLong("SaveMp3", {base + ".mp3"}) == 1, base + ".mp3", r.mp3File);
  r.takeMs = control.callLong("GetWavLength", {r.takeFile});
  // The samples come from the WAV file saved above, so that save has to come first.
  r.samples = readTakeSamples(r.takeFile);
  release();

  r.pictureFile = base + "-report.png";
  // Drawn last because it works from the scores and samples gathered above. A picture that could
  // not be drawn leaves no name in the result.
  if (!drawReportPicture(r, r.pictureFile)) r.pictureFile.clear();
  return r;
}

}  // namespace quillo::lesson

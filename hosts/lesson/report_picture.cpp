/*
 * Draws one exercise's result on a fixed-size canvas and writes it as a PNG. shownFrames first
 * settles how much of the take is visible, and that span sets the horizontal scale shared by the
 * word spans, the waveform, the pitch line and the time axis. Layers are painted from back to
 * front: white ground, heading, coloured word spans, waveform, pitch scale and contour, then axis
 * and legend. The scores and the expected end movement are the ones the text report uses.
 */
#include "report_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/drawing/canvas.h"
#include "result_notes.h"

namespace quillo::lesson {

namespace {

using platform::drawing::Canvas;

constexpr int kWidth = 1000, kHeight = 510;
// The plot is 920 wide, from 60 to 980; the space to its left holds the row labels drawn at x 10.
constexpr double kLeft = 60, kRight = kWidth - 20;
constexpr double kWaveTop = 100, kWaveBottom = 270;
constexpr double kPitchTop = 300, kPitchBottom = 420;
constexpr double kAxis = 452;  // the time axis, under the pitch patterns
constexpr double kPitchMin = 50, kPitchMax = 400;  // Hz shown
constexpr int kSamplesPerFrame = 160;  // 10 ms at 16000 Hz
// Shown after the last word or sound, so the take's end is seen to be quiet.
constexpr int kTailFrames = 25;
// A frame whose loudest sample reaches this is sound, not silence.
constexpr int kSoundLevel = 600;

struct Rgb {
  double r, g, b;
};

// The limits match the text report's scoreColour, so a word has the same grade in both; change
// them together.
Rgb scoreColour(int32_t score) {
  if (score >= 80) return {0.20, 0.65, 0.30};
  if (score >= kWeakWordScore) return {0.90, 0.65, 0.10};
  return {0.85, 0.20, 0.20};
}

void text(Canvas& cr, double x, double y, const std::string& s, double size, bool bold = false, bool centred = false) {
  cr.setFont("Liberation Sans", size, bold);
  if (centred) {
    const auto e = cr.textExtents(s);
    // Centres the visible ink, not the starting point: with a width of 40 and a bearing of 2, x
    // 100 becomes 78 and the ink runs from 80 to 120. The font is set first because the extents
    // depend on it.
    x -= e.width / 2 + e.xBearing;
  }
  cr.showText(x, y, s);
}

// The frames of the take the picture spans: up to a little past the last
// word or sound, so the learner's speech fills the width; the whole take
// when nothing was heard.
double shownFrames(const ExerciseResult& r) {
  // Only whole frames count, so the scan below never reads past the end of the samples.
  const int total = static_cast<int>(r.samples.size() / kSamplesPerFrame);
  int last = -1;
  for (const auto& w : r.words) last = std::max(last, w.lastFrame);
  // Searches backwards for the last loud frame and stops at the last word, since an earlier sound
  // cannot extend the span.
  for (int f = total - 1; f > last; --f) {
    const auto from = r.samples.begin() + f * kSamplesPerFrame;
    if (std::any_of(from, from + kSamplesPerFrame, [](int16_t v) { return std::abs(v) >= kSoundLevel; })) {
      last = f;
      break;
    }
  }
  // With 500 frames and the last word or sound at frame 300, the result is 301 + 25 = 326. It is
  // never below 1, because callers divide by it.
  return std::max(1, last < 0 ? total : std::min(total, last + 1 + kTailFrames));
}

// Seconds between the time axis's labels: about ten labels over the span.
double tickSeconds(double seconds) {
  // Takes the first step that fits at most ten times: for 3.26 s, 0.1 and 0.2 give over ten and
  // 0.5 gives about 6.5, so labels stand half a second apart. Spans over 50 s use 10 s.
  for (double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0})
    if (seconds / step <= 10) return step;
  return 10.0;
}

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds == std::floor(seconds) ? "%.0f s" : "%.1f s", seconds);
  return text;
}

void drawTimeAxis(Canvas& cr, double frames, double takeFrames) {
  cr.setColour(0.3, 0.3, 0.3);
  cr.setLineWidth(1);
  cr.moveTo(kLeft, kAxis + 0.5);
  cr.lineTo(kRight, kAxis + 0.5);
  const double seconds = frames / 100.0, step = tickSeconds(seconds);
  // The small allowance keeps the last tick when rounding pushes it past the end: for 30 frames, 3
  // * 0.1 comes out slightly above 0.3.
  for (int i = 0; i * step <= seconds + 1e-9; ++i) {
    const double x = kLeft + (kRight - kLeft) * (i * step) / seconds;
    cr.moveTo(std::round(x) + 0.5, kAxis);
    cr.lineTo(std::round(x) + 0.5, kAxis + 5);
    text(cr, x, kAxis + 18, secondsText(i * step), 11, false, true);
  }
  cr.stroke();
  text(cr, 10, kAxis + 4, "time", 10);
  // takeFrames can include part of a frame while frames is whole, so a remainder of up to one
  // frame is not reported as hidden. With 500 frames taken and 326 shown, the note says 1.7 s.
  if (takeFrames > frames + 1) {
    char note[96];
    std::snprintf(note, sizeof note, "the take's last %.1f s were quiet and are not shown",
                  (takeFrames - frames) / 100.0);
    cr.setFont("Liberation Sans", 11, false);
    text(cr, kRight - cr.textExtents(note).width, kHeight - 12, note, 11);
  }
}

// The heading: what was asked, the best match of the given sentences and
// the scores the text report gives.
void drawHeading(Canvas& cr, const ExerciseResult& r) {
  cr.setColour(0.1, 0.1, 0.1);
  text(cr, kLeft, 28, r.exercise->title, 18, true);
  std::string match = "best match: none of the expected sentences";
  // The sentence number and the recognised text are used only with a positive score, as in the
  // text report.
  if (r.score > 0) {
    match = "best match: \"" + r.said + "\"";
    if (r.exercise->sentences.size() > 1)
      match += " (sentence " + std::to_string(r.sentence + 1) + " of " +
               std::to_string(r.exercise->sentences.size()) + ")";
    match += "   sentence score " + std::to_string(r.score);
  }
  text(cr, kLeft, 52, match, 13);
  std::string more;
  if (const std::string movement = expectedEndMovement(r); r.score > 0 && !movement.empty())
    more = "intonation score " + std::to_string(r.intonation) + ", the end should be " + movement;
  if (r.comparison.done)
    more += std::string(more.empty() ? "" : "   |   ") + "against the teacher's recording: accuracy " +
            std::to_string(r.comparison.accuracy) + ", pitch " + std::to_string(r.comparison.pitch) + ", speed " +
            std::to_string(r.comparison.speed);
  text(cr, kLeft, 72, more, 13);
}

}  // namespace

bool drawReportPicture(const ExerciseResult& r, const std::string& path) {
  const std::unique_ptr<Canvas> canvas = Canvas::create(kWidth, kHeight);
  // False means that either the canvas could not be made or, at the end, the file could not be
  // written.
  if (!canvas) return false;
  Canvas& cr = *canvas;
  cr.setColour(1, 1, 1);
  cr.paint();

  drawHeading(cr, r);
  const double frames = shownFrames(r);
  // Frame 0 falls on kLeft and the end of the span on kRight; with 326 frames, frame 163 lands at
  // 520.
  auto xOfFrame = [&](double frame) { return kLeft + (kRight - kLeft) * frame / frames; };
  // The minimum matters for a take shorter than one frame, where the span is still 1 but fewer
  // than 160 samples exist.
  const size_t shownSamples = std::min(r.samples.size(), static_cast<size_t>(frames) * kSamplesPerFrame);

  // Word spans behind the waveform, coloured by score.
  for (const auto& w : r.words) {
    if (w.firstFrame < 0) continue;
    const Rgb c = scoreColour(w.score);
    // lastFrame belongs to the word, so the span ends where the following frame begins.
    const double x0 = xOfFrame(w.firstFrame), x1 = xOfFrame(w.lastFrame + 1);
    cr.setColour(c.r, c.g, c.b, 0.22);
    cr.fillRectangle(x0, kWaveTop, x1 - x0, kPitchBottom - kWaveTop);
    // A gap between words that follow each other directly.
    cr.setColour(1, 1, 1);
    cr.fillRectangle(x0, kWaveTop, 1.5, kPitchBottom - kWaveTop);
    cr.setColour(c.r, c.g, c.b);
    text(cr, (x0 + x1) / 2, kWaveTop - 4, w.text, 13, true, true);
    text(cr, (x0 + x1) / 2, kWaveBottom + 16, std::to_string(w.score), 12, false, true);
    text(cr, (x0 + x1) / 2, kPitchBottom + 18, w.pattern, 12, true, true);
  }

  // The waveform: the range of the samples under each pixel column.
  const double mid = (kWaveTop + kWaveBottom) / 2, half = (kWaveBottom - kWaveTop) / 2;
  cr.setColour(0.25, 0.25, 0.30);
  cr.setLineWidth(1);
  const int columns = static_cast<int>(kRight - kLeft);
  for (int c = 0; c < columns && shownSamples > 0; ++c) {
    // Each column starts where the previous one ended, so no sample is skipped: 52160 samples over
    // 920 columns give 0 to 56, then 56 to 113. With fewer samples than columns, the maximum still
    // gives each column one sample.
    const size_t from = shownSamples * c / columns, to = std::max(from + 1, shownSamples * (c + 1) / columns);
    // Starting both at 0 makes every column touch the middle line, even where all its samples have
    // the same sign.
    int lo = 0, hi = 0;
    for (size_t i = from; i < to && i < shownSamples; ++i) {
      lo = std::min<int>(lo, r.samples[i]);
      hi = std::max<int>(hi, r.samples[i]);
    }
    cr.moveTo(kLeft + c + 0.5, mid - hi / 32768.0 * half);
    // The extra 1 gives a silent column a visible length, so silence shows as a thin line.
    cr.lineTo(kLeft + c + 0.5, mid - lo / 32768.0 * half + 1);
  }
  cr.stroke();

  // The pitch contour, with its scale.
  cr.setColour(0.6, 0.6, 0.6);
  cr.setLineWidth(0.5);
  for (double hz : {100.0, 200.0, 300.0}) {
    // Maps 50 to 400 Hz onto the band from bottom to top: 100 Hz is 50/350 of the 120 units, about
    // 17 above the bottom.
    const double y = kPitchBottom - (hz - kPitchMin) / (kPitchMax - kPitchMin) * (kPitchBottom - kPitchTop);
    cr.moveTo(kLeft, y);
    cr.lineTo(kRight, y);
    text(cr, 10, y + 4, std::to_string(static_cast<int>(hz)) + " Hz", 10);
  }
  cr.stroke();
  cr.setColour(0.10, 0.30, 0.80);
  cr.setLineWidth(2);
  bool drawing = false;
  for (size_t f = 0; f < r.pitch.size() && f < frames; ++f) {
    const double hz = r.pitch[f];
    // A frame without a pitch breaks the line, so the next one with a pitch starts a new stroke
    // and no line is drawn across the gap.
    if (hz <= 0) {
      drawing = false;
      continue;
    }
    // Pitches outside the scale are held at its edge: 450 Hz is drawn at the 400 Hz line.
    const double y = kPitchBottom - (std::clamp(hz, kPitchMin, kPitchMax) - kPitchMin) / (kPitchMax - kPitchMin) *
                                        (kPitchBottom - kPitchTop);
    if (drawing) cr.lineTo(xOfFrame(f + 0.5), y);
    else cr.moveTo(xOfFrame(f + 0.5), y);
    drawing = true;
  }
  cr.stroke();

  drawTimeAxis(cr, frames, static_cast<double>(r.samples.size()) / kSamplesPerFrame);
  cr.setColour(0.3, 0.3, 0.3);
  text(cr, 10, mid + 4, "wave", 10);
  text(cr, kLeft, kHeight - 12,
       "green: well said   amber: close   red: practise this word   blue line: your pitch   letters: pitch pattern",
       11);
  return cr.writePng(path);
}

}  // namespace quillo::lesson

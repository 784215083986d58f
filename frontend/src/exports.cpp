// The plug-in exports of the PLP front end. All state is module-level: one
// analyzer, one info record and one pair of output buffers per process; the
// engine calls from one thread at a time.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "featfront/feature_assembly.h"
#include "featfront/plp_analyzer.h"
#include "featfront/plp_settings.h"
#include "featfront/plugin_interface.h"

#define FEATFRONT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using featfront::PlpAnalyzer;

constexpr int kDefaultFrameLength = 384;  // 24 ms
constexpr int kDefaultFrameShift = 160;   // 10 ms
// RunFE counts frames in the default geometry for this check: 1824 samples give (1824 - 384) / 160
// + 1 = 10 and pass, 1823 give 9 and are rejected.
constexpr int kFewestProvisionalFrames = 10;

char g_directory[featfront::kDirectoryCapacity] = "./";
// The 24 and 10 stand only until the first OpenFE, which overwrites both and the version text;
// CloseFE leaves the record as it is.
FeInfo g_info = {PlpAnalyzer::kSamplesPerMs, 24, 10, PlpAnalyzer::kMaxFrames,
                 PlpAnalyzer::kFrameValues, "(logEn, C1~12, logPitch) * 3 * nFrm", ""};
// Set only after the analyzer has been built and initialised, and cleared with it, so a true value
// implies that g_analyzer is non-null.
bool g_initialised = false;
bool g_useCvn = false;
std::unique_ptr<PlpAnalyzer> g_analyzer;
// RunFE hands out pointers into this array and LagBuffer instead of copying. The caller must not
// free them and must take what it needs before the next extraction overwrites them.
float FeatureBuffer[PlpAnalyzer::kMaxFrames * PlpAnalyzer::kFrameValues];
int32_t LagBuffer[PlpAnalyzer::kMaxFrames];

const char* yesNo(bool on) { return on ? "YES" : "NO"; }

void printBanner(const featfront::PlpSettings& s) {
  std::printf("\n*******MF-PLP Parameter Configurations Ver1.1*******\n");
  std::printf("\tPLP DLL for\t\t%dK\n", PlpAnalyzer::kSamplesPerMs);
  std::printf("\tFrame Length:\t\t%d Ms\n", s.frameMs);
  std::printf("\tFrame Shift:\t\t%d Ms\n", s.shiftMs);
  std::printf("\tMel Filter Bank LoCut:\t%d Hz\n", s.loFreq);
  std::printf("\tMel Filter Bank HiCut:\t%d Hz\n", s.hiFreq);
  std::printf("\tLoWarpCut for VTLN   \t%d Hz\n", s.loWarpCut);
  std::printf("\tHiWarpCut for VTLN   \t%d Hz\n", s.hiWarpCut);
  std::printf("\tUsing CVN\t        %s\n", yesNo(s.useCvn));
  std::printf("\tUsing POW\t        %s\n", yesNo(s.usePower));
  std::printf("\tCepstrum Weight Lift:\t%d\n", s.cepLifter);
  std::printf("\tPLP Dim\t\t\t%d\n", g_info.FtrDim);
  std::printf("%s\n", std::string(52, '*').c_str());
}

}  // namespace

// Works in two stages. Each call rereads the geometry and refreshes g_info; only a call that finds
// no initialised analyzer goes on to read the analysis options and build one. To change the
// running analysis, CloseFE must come first.
FEATFRONT_EXPORT int32_t OpenFE(const char* directory, FeInfo* info) {
  // A directory that does not fit leaves no settings file to read: defaults hold.
  const bool fits = featfront::formDirectoryText(directory, g_directory);
  if (!fits) std::printf("CAUTION:\tDirectory Too Long,PLP.ini Not Read\n");
  const featfront::PrivateProfile profile(
      fits ? std::string(g_directory) + featfront::kSettingsFileName : std::string());
  featfront::PlpSettings settings;
  featfront::readGeometry(profile, settings);
  g_info.FrmMs = settings.frameMs;
  g_info.SftMs = settings.shiftMs;
  std::snprintf(g_info.FtrVer, sizeof g_info.FtrVer,
                "FE PLP %d KHz, %d ms frame, %d ms shift, 2005/08/24.", PlpAnalyzer::kSamplesPerMs,
                g_info.FrmMs, g_info.SftMs);
  // The copy is made before the analyzer is built, so the caller's record is filled even when the
  // result is kNoAnalyzer.
  if (info != nullptr) std::memcpy(info, &g_info, sizeof g_info);
  if (g_initialised) return fe_result::kOk;

  featfront::readAnalysisOptions(profile, settings);
  g_useCvn = settings.useCvn;
  try {
    g_analyzer = std::make_unique<PlpAnalyzer>(settings.frameMs * PlpAnalyzer::kSamplesPerMs,
                                               settings.shiftMs * PlpAnalyzer::kSamplesPerMs);
  } catch (const std::bad_alloc&) {
    // The flag is still false and g_analyzer still empty here, so a later OpenFE tries the whole
    // construction again.
    return fe_result::kNoAnalyzer;
  }
  g_analyzer->initialise(static_cast<float>(settings.loFreq), static_cast<float>(settings.hiFreq),
                         settings.usePower, settings.loWarpCut, settings.hiWarpCut,
                         settings.cepLifter);
  g_initialised = true;
  printBanner(settings);
  return fe_result::kOk;
}

FEATFRONT_EXPORT int32_t RunFE(const int16_t* samples, int32_t sampleCount, float** features,
                               int32_t** lags, int32_t* frameCount, unsigned char /*hostFlag*/) {
  // The request is judged in the default geometry, whatever the settings say.
  const int64_t provisional =
      (int64_t{sampleCount} - kDefaultFrameLength) / kDefaultFrameShift + 1;
  // Written before any check, so a rejected caller still sees the provisional count. The 64-bit
  // arithmetic above keeps the subtraction from overflowing for very negative sample counts, and
  // the quotient fits 32 bits again.
  if (frameCount != nullptr) *frameCount = static_cast<int32_t>(provisional);
  if (!g_initialised || samples == nullptr || features == nullptr || lags == nullptr ||
      frameCount == nullptr || provisional < kFewestProvisionalFrames ||
      provisional >= PlpAnalyzer::kMaxFrames) {
    return fe_result::kRejected;
  }
  // The analyzer now counts frames in its configured geometry, so a request that passed the
  // provisional check can still be turned down here.
  const featfront::Extraction done = featfront::extractFeatures(
      *g_analyzer, samples, sampleCount, g_useCvn, FeatureBuffer, LagBuffer);
  switch (done.status) {
    case featfront::ExtractionStatus::kNotReady:
      std::printf("PLP Analyzer Not Init!\n");
      return fe_result::kRejected;
    case featfront::ExtractionStatus::kFrameCountOutOfRange:
      std::printf("CAUTION:\t%d Frames Out of Range %d to %d,Call Rejected\n", done.frames,
                  featfront::kFewestFrames, PlpAnalyzer::kMaxFrames);
      *frameCount = done.frames;
      // The provisional count has been replaced by the analyzer's own, while features and lags
      // keep the caller's old values, as on the other rejections.
      return fe_result::kRejected;
    case featfront::ExtractionStatus::kOk:
      break;
  }
  *frameCount = done.frames;
  *features = FeatureBuffer;
  *lags = LagBuffer;
  return fe_result::kOk;
}

// Calling this without an open analyzer, or twice, does nothing and still returns kOk. The output
// buffers are static, so pointers from an earlier RunFE remain valid memory.
FEATFRONT_EXPORT int32_t CloseFE() {
  if (g_initialised) {
    g_analyzer.reset();
    g_initialised = false;
  }
  return fe_result::kOk;
}

// Acts on the one shared analyzer, so it needs a successful OpenFE first.
FEATFRONT_EXPORT int32_t WarpFE(float alpha) {
  if (!g_analyzer) return fe_result::kNoAnalyzer;
  g_analyzer->warp(alpha);
  return fe_result::kOk;
}

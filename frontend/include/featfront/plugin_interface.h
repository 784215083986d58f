// The plug-in interface shared by the PLP front end and the 39-value adapter:
// the front-end info record and the signatures of the exports.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Exchanged with the recognition engine across the library boundary:
// 532 bytes, little-endian, no gaps.
struct FeInfo {
  int32_t MsKHz;      // samples per millisecond
  int32_t FrmMs;      // frame length, ms
  int32_t SftMs;      // frame shift, ms
  int32_t MaxFrm;     // most frames one RunFE call can deliver
  int32_t FtrDim;     // values per frame
  char FtrDesc[256];  // layout of the vector, NUL-terminated
  char FtrVer[256];   // version text, NUL-terminated
};

using OpenFeFn = int32_t (*)(const char* directory, FeInfo* info);
using RunFeFn = int32_t (*)(const int16_t* samples, int32_t sampleCount,
                            float** features, int32_t** lags,
                            int32_t* frameCount, unsigned char hostFlag);
using CloseFeFn = int32_t (*)();
using WarpFeFn = int32_t (*)(float alpha);

}  // extern "C"

static_assert(sizeof(FeInfo) == 532, "the info record is 532 bytes");
static_assert(offsetof(FeInfo, FtrDesc) == 20 && offsetof(FeInfo, FtrVer) == 276,
              "the info record has no gaps");

// Result codes of the exports.
namespace fe_result {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kNoAnalyzer = 1;
inline constexpr int32_t kRejected = 3;
inline constexpr int32_t kLibraryMissing = 4;
}  // namespace fe_result

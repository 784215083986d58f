// libFuzzer target: "PLP.ini" contents and sample counts through the exports.
//
// Build (clang, ASan + UBSan, the front end instrumented for coverage):
//   CC=clang CXX=clang++ cmake -S /work/main -B build-fuzz -DQUILLO_SANITIZE=address -DQUILLO_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_plp_ini
//   build-fuzz/tests/frontend/fuzz_plp_ini -max_total_time=60 -rss_limit_mb=4096
//
// Input: byte 0 chooses the warp factor, bytes 1-3 the sample count, the
// rest is the settings file. Counts are mostly below 2^16 (the small-count
// limits and every frame geometry), and reach up to 2^23 when byte 3's top
// bit is set (the upper limit), so most runs stay fast.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "featfront/plugin_interface.h"

extern "C" int32_t OpenFE(const char* directory, FeInfo* info);
extern "C" int32_t RunFE(const int16_t* samples, int32_t count, float** features, int32_t** lags,
                         int32_t* frames, unsigned char hostFlag);
extern "C" int32_t CloseFE();
extern "C" int32_t WarpFE(float alpha);

namespace {

constexpr int kMostSamples = 1 << 23;

const std::vector<int16_t>& samples() {
  static const std::vector<int16_t> x = [] {
    std::vector<int16_t> v(kMostSamples);
    uint32_t state = 12345;
    for (std::size_t i = 0; i < v.size(); ++i) {
      state = state * 1664525u + 1013904223u;
      const int voiced = (i / 4000) % 2 == 0 ? static_cast<int>((i % 80) * 200) - 8000 : 0;
      v[i] = static_cast<int16_t>(voiced + static_cast<int>(state >> 24) - 128);
    }
    return v;
  }();
  return x;
}

const std::string& folder() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz-plp-XXXXXX";
    const char* made = mkdtemp(name);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);  // the banner and messages of every run
  samples();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const float alpha = 0.8f + static_cast<float>(data[0]) / 640.0f;
  const int32_t count =
      static_cast<int32_t>(data[1] | (data[2] << 8) | ((data[3] & 0x80) ? (data[3] & 0x7F) << 16 : 0));
  std::ofstream(folder() + "/PLP.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 4), static_cast<std::streamsize>(size - 4));
  FeInfo info;
  OpenFE(folder().c_str(), &info);
  float* features = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  RunFE(samples().data(), count, &features, &lags, &frames, 0);
  WarpFE(alpha);
  RunFE(samples().data(), count, &features, &lags, &frames, 0);
  CloseFE();
  return 0;
}

// libFuzzer target: any bytes loaded as a WAV file into a take.
//
// Build with clang:  CXX=clang++ CC=clang cmake -S . -B build-fuzz -DQUILLO_FUZZ=ON
//                    cmake --build build-fuzz --target fuzz_wav_load
// Run:               build-fuzz/tests/recordings/fuzz_wav_load -max_total_time=60 -rss_limit_mb=4096 \
//                      tests/recordings/fuzz_corpus
#include <cstdint>
#include <cstdio>

#include "recordings/wav_file.h"
#include "recordings_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  static testing::TakeRig* rig = new testing::TakeRig();  // one take, loaded over and over
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  recordings::loadWaveStream(rig->access, file, "fuzz");  // closes the file
  return 0;
}

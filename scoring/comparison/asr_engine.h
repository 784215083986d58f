// The comparison engine's six calls as a table, so the comparer can be run
// against the linked engine or a test double.
#pragma once

#include <cstdint>

#include "asrapi/asrapi.h"

namespace quillo::scoring {

struct AsrEngine {
  int32_t (*setSystemDir)(const char* dataFolder);
  int32_t (*sysInit)(int32_t reserved);
  int32_t (*lineInit)();
  int32_t (*recognizeX)(int32_t line, int32_t wordCount, char* const* words, char* const* prons,
                        const char* referencePath, const int16_t* samples, int32_t bytes, AsrResult* result,
                        int32_t reserved);
  int32_t (*lineRelease)(int32_t line);
  int32_t (*sysRelease)();
};

// The calls of the linked libASRAPI.
AsrEngine linkedAsrEngine();

}  // namespace quillo::scoring

// The generated comparison set: a teacher's references and learners' takes
// of the same sentences by other voices at three tempos.
#pragma once

#include <array>
#include <string>

#include "tests/support/synthetic_speech.h"

namespace quillo::testing {

inline const std::array<std::string, 8> kSentences = {
    "the weather is lovely today",
    "please open the window",
    "i would like a cup of tea",
    "where is the nearest station",
    "my brother plays the guitar",
    "we are going to the market",
    "can you help me with this",
    "the children are reading books",
};

// The teacher's voice, at the engine's usual tempo.
inline const Voice kTeacher{"en-us", 160};

// The learners' voices.
inline const std::array<std::string, 6> kLearnerVoices = {"en-us+m3", "en+m1",  "en-us+f3",
                                                          "en+f4",    "en-gb-x-rp", "en-029+m2"};

// Tempos in words per minute: slower, the teacher's, faster.
inline const std::array<int, 3> kTempos = {110, 160, 230};

}  // namespace quillo::testing

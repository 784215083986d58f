// How a sentence's samples are made: espeak-ng speaks the text of the file
// "text" into the WAV file "speech.wav", then sox converts that to raw
// 16-bit mono samples on its standard output. The file names are relative
// to a folder of the request's own.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace quillo::testing {

struct SpeechRequest {
  std::string text;                 // what "text" holds (plain, or espeak-ng's markup)
  std::vector<std::string> espeak;  // the espeak-ng command
  std::vector<std::string> sox;     // the sox command
};

// sox with the options of every conversion, then `arguments`.
std::vector<std::string> soxWith(std::initializer_list<std::string> arguments);

// The raw samples the request makes; empty when they cannot be made here.
std::vector<char> synthesise(const SpeechRequest& request);

// The name of the request's samples in a folder of made speech: FNV-1a over
// everything they depend on, as 16 hex digits.
std::string speechKey(const SpeechRequest& request);

}  // namespace quillo::testing

// The recognizer's settings file "sentrec.conf" in its data folder: one
// "key = value" per line, '#' starts a comment. Keys: "hmm" (acoustic model
// folder), "dict" (pronunciation dictionary), "lm" (a language model, read
// only for which words are common), "mllr" (a transform of the model's means,
// none by default). A missing file or key keeps the default, the data
// folder's own copy of Debian's pocketsphinx-en-us model in "model"; a
// relative path is taken from the data folder.
#pragma once

#include <string>

namespace sentrec {

struct Settings {
  std::string hmm = "model/en-us";
  std::string dict = "model/cmudict-en-us.dict";
  std::string lm = "model/en-us.lm.bin";
  std::string mllr;

  static Settings read(const std::string& dataFolder);
};

}  // namespace sentrec

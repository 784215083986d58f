// The recognizer's settings file "sentrec.conf" in its data folder: one
// "key = value" per line, '#' starts a comment. Keys: "hmm" (acoustic model
// folder), "dict" (pronunciation dictionary), "lm" (a language model, read
// only for which words are common), "mllr" (a transform of the model's means,
// none by default). A missing file or key keeps the Debian pocketsphinx-en-us
// default; a relative path is taken from the data folder.
#pragma once

#include <string>

namespace sentrec {

struct Settings {
  std::string hmm = "/usr/share/pocketsphinx/model/en-us/en-us";
  std::string dict = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
  std::string lm = "/usr/share/pocketsphinx/model/en-us/en-us.lm.bin";
  std::string mllr;

  static Settings read(const std::string& dataFolder);
};

}  // namespace sentrec

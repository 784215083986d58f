// The binding to the MP3 encoder library "lame.dll" in the module folder and
// the argument vector its "Convert" entry takes: "", "-s", "16", the input
// WAV path, the output MP3 path.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/dynamic_library.h"

namespace quillo::recordings {

class Mp3Encoder {
 public:
  static constexpr int32_t kArgumentCount = 5;
  using ConvertEntry = int (*)(int32_t argc, char** argv);

  Mp3Encoder();
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;

  // Loads "%slame.dll" from `moduleFolder` and finds "Convert". Once found the
  // encoder counts as loaded for good; the library stays loaded as long as
  // this binding, which holds the only way to its entry.
  void load(const std::string& moduleFolder);
  bool loaded() const { return loaded_; }

  void setInput(const std::string& wavPath) { arguments_[3] = wavPath; }
  void setOutput(const std::string& mp3Path) { arguments_[4] = mp3Path; }
  // Runs "Convert" over the argument vector: true when it reports the MP3
  // written (a result of 0, as a command's exit status), else traced.
  bool convert();

  const std::string& argument(int slot) const { return arguments_[size_t(slot)]; }

 private:
  std::unique_ptr<platform::DynamicLibrary> library_;
  ConvertEntry convert_ = nullptr;
  bool loaded_ = false;
  // Slot 0 takes the place of a program name and stays empty. Paths are
  // kept whole, of any length: the encoder reads them as C strings.
  std::array<std::string, kArgumentCount> arguments_;
};

}  // namespace quillo::recordings

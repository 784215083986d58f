#include "mp3_encoder.h"

#include "platform/system/dynamic_library.h"
#include "platform/system/trace.h"

namespace quillo::recordings {

Mp3Encoder::Mp3Encoder() {
  arguments_[1] = "-s";
  arguments_[2] = "16";
}

void Mp3Encoder::load(const std::string& moduleFolder) {
  const std::string path = moduleFolder + "lame.dll";
  auto library = platform::DynamicLibrary::open(path);
  if (!library) {
    platform::trace("Cannot load %s: %s\n", path.c_str(), platform::DynamicLibrary::error().c_str());
    return;
  }
  auto entry = library->function<ConvertEntry>("Convert");
  if (!entry) return;
  library_ = std::move(library);
  convert_ = entry;
  loaded_ = true;
}

bool Mp3Encoder::convert() {
  if (!convert_) return false;
  std::array<char*, kArgumentCount> table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = arguments_[i].data();
  const int result = convert_(kArgumentCount, table.data());
  if (result != 0)
    platform::trace("Cannot convert %s to %s: the encoder failed with %d\n", arguments_[3].c_str(),
                    arguments_[4].c_str(), result);
  return result == 0;
}

}  // namespace quillo::recordings

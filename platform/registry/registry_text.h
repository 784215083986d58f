// The registry file's text form. Line by line:
//
//   quillo-registry 1
//   [CLSID\{A544A43C-6118-451C-B482-B98D1B64D494}\InprocServer32]
//   @="/usr/lib/quillo/libquillo.so"
//   "ThreadingModel"="Apartment"
//   end
//
// A key line holds the key's full path; the value lines below it belong to
// that key ("@" is the default value). Every key with values and every empty
// leaf key has its own line; keys that only hold other keys are implied.
// In quoted texts "\\", "\"", "\n", "\r" and "\t" stand for themselves and
// "\xHH" for any other byte below 0x20. The closing "end" line tells a
// complete file from a truncated one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry_tree.h"

namespace quillo::platform {

// Null when a key name holds a line break, or the root holds values: the
// text cannot carry them.
std::optional<std::string> registryToText(const RegistryKey& root);

// Null when the text is not a complete registry file.
std::optional<RegistryKey> registryFromText(std::string_view text);

}  // namespace quillo::platform

// This process's environment and standard streams, in the platform's own forms.
#pragma once

#include <string>

namespace quillo::platform {

// Sets `name` to `value` for this process, the modules it loads and the
// programs it starts.
void setEnvironment(const std::string& name, const std::string& value);

enum class StandardStream { output, error };

// Whether the stream goes to a terminal (on Windows a console).
bool isTerminal(StandardStream stream);

}  // namespace quillo::platform

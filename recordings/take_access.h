// What the file methods work on: the control's take, the display's sample
// store, the intake a loaded take passes through, and the module folder.
#pragma once

#include <string>

#include "audio/sample_intake.h"
#include "audio/sample_store.h"
#include "audio/take.h"

namespace quillo::recordings {

struct TakeAccess {
  audio::Take& take;
  audio::SampleStore& store;
  audio::SampleIntake& intake;
  // Ends in "/"; read at each call, since the control fills it after construction.
  const std::string& moduleFolder;
};

}  // namespace quillo::recordings

// The COM types: the system's own on Windows, ours with the same layouts
// elsewhere; code above platform/ names them as quillo::com::X either way.
#pragma once

#ifdef _WIN32
#include "com_types_windows.h"
#else
#include "com_types_portable.h"
#endif

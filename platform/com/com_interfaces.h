// The COM interfaces the control implements and uses: the system's own on
// Windows, ours in the same vtable order elsewhere.
#pragma once

#ifdef _WIN32
#include "com_interfaces_windows.h"
#else
#include "com_interfaces_portable.h"
#endif

// The structures a type information object hands out: the system's own on
// Windows, ours with the Windows x64 layouts elsewhere.
#pragma once

#ifdef _WIN32
#include "com_types_windows.h"
#else
#include "type_info_types_portable.h"
#endif

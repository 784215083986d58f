#include <windows.h>

#include "front_end_library.h"

namespace feattrim {

const char* const kFolderSeparator = "\\";

// The path is in the process code page, as the engine gives it.
void* loadLibrary(const char* path) { return LoadLibraryA(path); }
void* findExport(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void freeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace feattrim

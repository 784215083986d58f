// The front end's library as the adapter loads it: by path, its exports by name.
#pragma once

namespace feattrim {

// Null when the library cannot be loaded.
void* loadLibrary(const char* path);
void* findExport(void* library, const char* name);
void freeLibrary(void* library);

// Between the engine's folder and "PLP.DLL" when the folder does not end in one.
extern const char* const kFolderSeparator;

}  // namespace feattrim

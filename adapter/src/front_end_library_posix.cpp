#include <dlfcn.h>

#include "front_end_library.h"

namespace feattrim {

const char* const kFolderSeparator = "/";

void* loadLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* findExport(void* library, const char* name) { return dlsym(library, name); }
void freeLibrary(void* library) { dlclose(library); }

}  // namespace feattrim

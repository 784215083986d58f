/*
 * Defines the backslash folder separator and a current-folder prefix already ending in it.
 */
#include "featfront/plp_settings.h"

namespace featfront {

const char kFolderSeparator = '\\';
const char kCurrentFolder[] = ".\\";

}  // namespace featfront

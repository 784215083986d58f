/*
 * Construction makes the folder and derives the path inside it; if that fails both strings stay
 * empty, and create() and the destructor then leave the disk alone.
 */
#include "private_temp_file.h"

#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace quillo::scoring {

PrivateTempFile::PrivateTempFile() {
  folder_ = platform::createPrivateFolder(platform::temporaryFolder(), "quillo-cmp-");
  if (!folder_.empty()) path_ = platform::childPath(folder_, kBaseName);
}

PrivateTempFile::~PrivateTempFile() {
  if (folder_.empty()) return;
  platform::deleteFile(path_);
  platform::deleteFolder(folder_);
}

std::FILE* PrivateTempFile::create() {
  if (path_.empty()) return nullptr;
  platform::deleteFile(path_);
  return platform::createNewFile(path_);
}

}  // namespace quillo::scoring

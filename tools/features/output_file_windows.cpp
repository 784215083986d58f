/*
 * Writes a byte buffer over a file through a binary stream, closing it before the check so flush
 * failures also throw.
 */
#include <fstream>
#include <stdexcept>

#include "feature_writers.h"

namespace features {

void writeFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace features

/*
 * Makes a randomly named folder, writes files into it, and removes it with its contents on
 * destruction.
 */
#include "temp_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace quillo::testing {

TempFolder::TempFolder() {
  // A random name that no other folder has: create_directory fails on one that exists.
  std::random_device seed;
  std::mt19937_64 pick(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "quillo-test-" + std::to_string(pick() % 1000000000000ULL);
    // False means the name is taken, so another is drawn; other errors throw at once.
    if (std::filesystem::create_directory(base / name)) {
      path_ = base / name;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With the error code, a failed removal does not throw from the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace quillo::testing

/*
 * Decides from the environment which build's programs the web tests run, and puts paths, commands
 * and registry names into the form that build takes. The choice is made at the first call of
 * hostUnderTest and kept, so later changes to the variables have no effect.
 */
#include "host_under_test.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace quillo::testing {

namespace {

// An empty value counts as missing, so a half-configured Wine run stops here with the variable's
// name.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

std::string quoted(const std::string& word) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped one
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

HostUnderTest find() {
  HostUnderTest h;
  if (!std::getenv("QUILLO_WEB_TEST_HOST")) {
    h.host = QUILLO_WEB_HOST;
    h.regtool = QUILLO_REGTOOL;
    h.module = QUILLO_MODULE_FILE;
    h.stopSignal = SIGTERM;
    return h;
  }
  h.underWine = true;
  h.launcher = {environment("QUILLO_WEB_TEST_WINE_RUN"), environment("QUILLO_WEB_TEST_WINE_PREFIX")};
  h.host = environment("QUILLO_WEB_TEST_HOST");
  h.regtool = environment("QUILLO_WEB_TEST_REGTOOL");
  // path() reads underWine, which therefore has to be set first.
  h.module = h.path(environment("QUILLO_WEB_TEST_MODULE"));
  h.stopSignal = SIGINT;
  return h;
}

}  // namespace

std::string HostUnderTest::path(const std::string& local) const {
  if (!underWine) return local;
  std::string windows = "Z:" + local;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

std::string HostUnderTest::command(const std::string& program) const {
  std::string command;
  for (const auto& word : launcher) command += quoted(word) + " ";
  return command + quoted(program);
}

std::string HostUnderTest::registryFor(const std::string& folder) const {
  if (!underWine) return folder + "/registry";
  // The key lies outside the test's folder, so a random number keeps tests apart.
  return "Software\\quillo-web-test-" + std::to_string(std::random_device()());
}

const HostUnderTest& hostUnderTest() {
  static const HostUnderTest h = find();
  return h;
}

}  // namespace quillo::testing

// The page host the tests drive: the Linux build's own, or the Windows
// build's quillo-web.exe under Wine, with that build's registration tool and
// module, when QUILLO_WEB_TEST_HOST names it (the Windows build's test
// "web_host_windows" sets it, with QUILLO_WEB_TEST_REGTOOL,
// QUILLO_WEB_TEST_MODULE, QUILLO_WEB_TEST_WINE_RUN and
// QUILLO_WEB_TEST_WINE_PREFIX). The tests stay on the Linux side either way.
#pragma once

#include <string>
#include <vector>

namespace quillo::testing {

struct HostUnderTest {
  bool underWine = false;
  // The words that start a program of the host's build: empty, or Wine's.
  std::vector<std::string> launcher;
  std::string host, regtool, module;
  // How the host is told to stop: Windows programs stop on Ctrl+C, which
  // Wine delivers for SIGINT (its SIGTERM ends them at once).
  int stopSignal = 0;

  // A local file or folder as the host names it: under Wine the drive Z:
  // (the root) with backslashes.
  std::string path(const std::string& local) const;
  // The registration tool as a shell command's first words.
  std::string regtoolCommand() const { return command(regtool); }
  // `program` as a shell command's first words, under Wine when the host is.
  std::string command(const std::string& program) const;
  // The QUILLO_REGISTRY of a test whose private folder is `folder`: a file
  // there, or under Wine a key of its own below HKEY_CURRENT_USER.
  std::string registryFor(const std::string& folder) const;
};

const HostUnderTest& hostUnderTest();

}  // namespace quillo::testing

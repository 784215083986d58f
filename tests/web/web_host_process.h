// The page host as a process of the test's own: its registry, its audio,
// the port it printed and what it logged.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "host_under_test.h"

namespace quillo::testing {

class WebHostProcess {
 public:
  // Starts `host` on the local `folder` with `environment` ("NAME=VALUE") added.
  WebHostProcess(const HostUnderTest& host, const std::string& folder, const std::vector<std::string>& environment);
  ~WebHostProcess();
  WebHostProcess(const WebHostProcess&) = delete;
  WebHostProcess& operator=(const WebHostProcess&) = delete;

  unsigned port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // What it wrote to standard error so far.
  std::string log() const;
  // Sends the host's stop signal and waits; the exit status, or -1 when it
  // did not exit by itself.
  int stop();
  // How the last stop() went: the exit status or signal, or that the host
  // still ran after the grace time.
  const std::string& stopReport() const { return stopReport_; }

 private:
  int stopSignal_;
  pid_t pid_ = -1;
  int exitStatus_ = -1;  // once stopped
  unsigned port_ = 0;
  std::string logFile_;
  std::string stopReport_ = "not stopped";
};

}  // namespace quillo::testing

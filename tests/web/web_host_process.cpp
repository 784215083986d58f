#include "web_host_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace quillo::testing {

WebHostProcess::WebHostProcess(const HostUnderTest& host, const std::string& folder,
                               const std::vector<std::string>& environment)
    : stopSignal_(host.stopSignal) {
  static int count = 0;
  logFile_ = "/tmp/quillo-web-test-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".log";
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> env = environment;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the test's own come first and win
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = host.launcher;
  words.insert(words.end(), {host.host, host.path(folder), "--port", "0"});
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The host's stop signals at their defaults, whatever this test inherited:
  // a test run started in the background ignores SIGINT, and an ignored
  // signal stays ignored across exec (a shell cannot even trap it).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  posix_spawnattr_setsigdefault(&attributes, &stopSignals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int spawned = posix_spawn(&pid_, words[0].c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    pid_ = -1;
    close(out[0]);
    return;
  }
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  std::smatch m;
  if (std::regex_search(line, m, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/"))) port_ = std::stoul(m[1]);
}

WebHostProcess::~WebHostProcess() {
  // Every run of the host must end cleanly (a sanitizer's report ends it otherwise).
  if (stop() != 0) ADD_FAILURE() << "quillo-web did not exit cleanly: " << stopReport() << "; its log: " << log();
  std::remove(logFile_.c_str());
}

std::string WebHostProcess::log() const {
  std::ifstream in(logFile_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// How a child ended, from waitpid's status.
std::string howItEnded(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Waits up to `limit` for the child to end; false when it still runs.
bool ended(pid_t pid, int& status, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

constexpr std::chrono::seconds kStopGrace{20};

}  // namespace

int WebHostProcess::stop() {
  if (pid_ <= 0) return exitStatus_;
  kill(pid_, stopSignal_);
  int status = 0;
  if (ended(pid_, status, kStopGrace)) {
    stopReport_ = howItEnded(status);
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    // Asked to end first: a runner under Wine then ends its program and
    // writes the program's status and Wine's messages to the log.
    kill(pid_, SIGTERM);
    if (!ended(pid_, status, std::chrono::seconds(5))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    stopReport_ = "still running " + std::to_string(kStopGrace.count()) + " s after signal " +
                  std::to_string(stopSignal_) + ", then " + howItEnded(status) + " (SIGTERM, then SIGKILL after 5 s)";
    exitStatus_ = -1;
  }
  pid_ = -1;
  return exitStatus_;
}

}  // namespace quillo::testing

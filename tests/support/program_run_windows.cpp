// Runs the program under test through CreateProcess, its standard streams
// redirected to files in the folder. The streams are read with each line's
// "\r\n" as "\n": programs write text in the system's line form there.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "program_run.h"

namespace quillo::testing {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

// `arg` quoted as the C runtime splits a command line back into arguments.
std::string quoted(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runInFolder(const std::string& program, std::vector<std::string> args, const std::string& folder,
                       const std::string& input) {
  const std::string out = folder + "\\.stdout";
  const std::string err = folder + "\\.stderr";
  ProgramRun run;
  {
    const HANDLE in = inheritable(input.empty() ? "NUL" : folder + "\\" + input, GENERIC_READ, OPEN_EXISTING);
    const HANDLE outFile = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE errFile = inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    std::string line = quoted(program);
    for (const std::string& a : args) line += " " + quoted(a);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION process{};
    if (in != INVALID_HANDLE_VALUE && outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE &&
        CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                       &process)) {
      DWORD status = 0;
      if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
          GetExitCodeProcess(process.hProcess, &status))
        run.status = static_cast<int>(status);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    for (const HANDLE h : {in, outFile, errFile})
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  run.out = contents(out);
  run.err = contents(err);
  // Wine's desktop process, started by the first program of a session that
  // uses a window, inherits that program's standard handles and holds them
  // while it lives: a stream file it holds cannot be removed then, and the
  // next run in the folder replaces it.
  std::error_code held;
  std::filesystem::remove(out, held);
  std::filesystem::remove(err, held);
  return run;
}

}  // namespace quillo::testing

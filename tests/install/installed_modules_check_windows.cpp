// Run from an installed Windows tree: the 39-value adapter from the plug-in
// folder loads the front end there as "PLP.DLL" and analyses a tone; the
// module folder's recognizer starts from its "EN" folder at ordinal 1 and
// the comparison engine from "English_8k".
//
//   installed_modules_check PLUGIN_DIR MODULE_DIR   (both full paths, no trailing separator)
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "featfront/plugin_interface.h"
#include "sentrec/sentrec.h"

namespace {

// Always returns false, so a check can report and give up in one return statement. In main the
// comma operator then drops that false and the exit status is 2.
bool fail(const std::string& what) {
  std::fprintf(stderr, "installed_modules_check: %s\n", what.c_str());
  return false;
}

// Call is a plain function type such as int32_t(), and the result is a pointer to it. An export
// that is not found comes back as null, so callers test every pointer before the first call.
template <class Call>
Call* callOf(HMODULE module, const char* name) {
  // The step through void (*)() keeps compilers from warning about a cast between unlike function
  // types.
  return reinterpret_cast<Call*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A null module makes GetModuleFileNameA give the running program's own path. A PLP.DLL that is
// not loaded therefore also fails the caller's comparison.
std::string moduleFile(HMODULE module) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  return path;
}

bool analyseWithTheAdapter(const std::string& pluginDir) {
  const HMODULE adapter = LoadLibraryA((pluginDir + "\\libfeattrim.dll").c_str());
  if (!adapter) return fail("cannot load " + pluginDir + "\\libfeattrim.dll");
  const auto openFe = callOf<int32_t(const char*, FeInfo*)>(adapter, "OpenFE");
  const auto runFe = callOf<int32_t(const int16_t*, int32_t, float**, int32_t**, int32_t*, unsigned char)>(adapter, "RunFE");
  const auto closeFe = callOf<int32_t()>(adapter, "CloseFE");
  if (!openFe || !runFe || !closeFe) return fail("the adapter lacks OpenFE, RunFE or CloseFE");
  FeInfo info{};
  if (openFe(pluginDir.c_str(), &info) != fe_result::kOk) return fail("the adapter did not open PLP.DLL");
  // GetModuleHandleA loads nothing: it finds only a module already in the process, here the one
  // that came in with the adapter.
  const std::string frontEnd = moduleFile(GetModuleHandleA("PLP.DLL"));
  // Case is ignored because Windows file names do not depend on it, but the rest must match
  // character for character. That is why PLUGIN_DIR has to be a full path without a trailing
  // separator.
  if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, frontEnd.c_str(), -1, (pluginDir + "\\PLP.DLL").c_str(), -1) !=
      CSTR_EQUAL)
    return fail("the front end came from " + frontEnd + ", not the plug-in folder");
  if (info.FtrDim != 39) return fail("the adapter gives " + std::to_string(info.FtrDim) + " values, not 39");
  // One second at 16000 samples per second, holding a 220 Hz sine whose peak of 8000 fits well
  // within 16 bits.
  std::vector<int16_t> tone(16000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 220 * double(i) / 16000.0));
  float* features = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  const int32_t ran = runFe(tone.data(), static_cast<int32_t>(tone.size()), &features, &lags, &frames, 1);
  // Closed before the result is judged, so a failed analysis closes the adapter too. After this
  // only the frame count is used, not the two arrays.
  closeFe();
  if (ran != fe_result::kOk || frames < 90) return fail("the adapter analysed " + std::to_string(frames) + " frames");
  return true;
}

bool startTheEngines(const std::string& moduleDir) {
  const HMODULE sentrec = LoadLibraryA((moduleDir + "\\sentrec.dll").c_str());
  if (!sentrec) return fail("cannot load " + moduleDir + "\\sentrec.dll");
  // The ordinal travels in place of a name, so the export needs none; decltype takes the signature
  // from the header.
  const auto initialise = reinterpret_cast<decltype(&SentrecInitialise)>(
      reinterpret_cast<void (*)()>(GetProcAddress(sentrec, MAKEINTRESOURCEA(1))));
  const auto release = reinterpret_cast<decltype(&SentrecRelease)>(
      reinterpret_cast<void (*)()>(GetProcAddress(sentrec, MAKEINTRESOURCEA(2))));
  if (!initialise || !release) return fail("sentrec.dll has no calls at ordinals 1 and 2");
  // Success is 1 here, whereas Asr_SysInit below reports it as 0.
  if (initialise((moduleDir + "\\EN\\").c_str()) != 1) return fail("the recognizer did not start from EN");
  release();

  const HMODULE asrapi = LoadLibraryA((moduleDir + "\\ASRAPI.dll").c_str());
  if (!asrapi) return fail("cannot load " + moduleDir + "\\ASRAPI.dll");
  const auto setSystemDir = callOf<int32_t(const char*)>(asrapi, "Asr_SetSystemDir");
  const auto sysInit = callOf<int32_t(int32_t)>(asrapi, "Asr_SysInit");
  const auto sysRelease = callOf<int32_t()>(asrapi, "Asr_SysRelease");
  if (!setSystemDir || !sysInit || !sysRelease) return fail("ASRAPI.dll lacks its calls");
  // The folder has to be set before Asr_SysInit. This call's own result is not looked at, so a
  // wrong folder can show only in the start that follows.
  setSystemDir((moduleDir + "\\English_8k").c_str());
  if (sysInit(0) != 0) return fail("the comparison engine did not start from English_8k");
  sysRelease();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: installed_modules_check PLUGIN_DIR MODULE_DIR"), 2;
  // The engines are tried only if the adapter passed, so one run reports the first failure alone.
  return analyseWithTheAdapter(argv[1]) && startTheEngines(argv[2]) ? 0 : 1;
}

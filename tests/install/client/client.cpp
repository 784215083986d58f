// A program built outside the tree against an installed quillo: it analyses
// a tone with the front end's instance API, opens the 39-value adapter from
// the plug-in folder (which loads the front end there as "PLP.DLL"), and
// creates the control from the installed module through its class factory.
//
//   quillo-client-check MODULE PLUGIN_DIR VERSION
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "control/guids.h"
#include "control/quillo_view.h"
#include "featfront/plp_analyzer.h"
#include "featfront/plugin_interface.h"
#include "platform/com/bstr.h"
#include "platform/com/com_interfaces.h"
#include "quillo_version.h"

namespace {

using namespace quillo::com;

bool fail(const char *what) {
  std::fprintf(stderr, "quillo-client-check: %s\n", what);
  return false;
}

std::vector<int16_t> tone(int samples) {
  std::vector<int16_t> out(samples);
  for (int i = 0; i < samples; ++i)
    out[i] = static_cast<int16_t>(
        8000 * std::sin(2 * std::numbers::pi * 220 * i / 16000.0));
  return out;
}

bool analyseWithInstance() {
  featfront::PlpAnalyzer analyzer(24 * featfront::PlpAnalyzer::kSamplesPerMs,
                                  10 * featfront::PlpAnalyzer::kSamplesPerMs);
  if (analyzer.initialise(0, 8000, true, -1, -1, -1) != 0)
    return fail("PlpAnalyzer::initialise failed");
  const std::vector<int16_t> samples = tone(16000);
  if (analyzer.analyse(samples.data(), static_cast<int>(samples.size())) != 0)
    return fail("PlpAnalyzer::analyse failed");
  if (analyzer.analysedFrames() != analyzer.frameCount(16000) ||
      analyzer.analysedFrames() < 90) {
    return fail("PlpAnalyzer delivered the wrong number of frames");
  }
  return true;
}

bool openAdapter(const char *pluginDir) {
  const std::string adapter = std::string(pluginDir) + "/libfeattrim.so";
  void *library = dlopen(adapter.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library)
    return fail(dlerror());
  auto openFe = reinterpret_cast<OpenFeFn>(dlsym(library, "OpenFE"));
  auto closeFe = reinterpret_cast<CloseFeFn>(dlsym(library, "CloseFE"));
  if (!openFe || !closeFe)
    return fail("the adapter lacks OpenFE or CloseFE");
  FeInfo info{};
  if (openFe(pluginDir, &info) != fe_result::kOk)
    return fail("the adapter did not open the front end PLP.DLL");
  if (info.FtrDim != 39)
    return fail("the adapter does not deliver 39 values");
  closeFe();
  return true;
}

bool createControl(const char *modulePath) {
  void *module = dlopen(modulePath, RTLD_NOW);
  if (!module)
    return fail(dlerror());
  auto getClassObject =
      reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void **)>(
          dlsym(module, "DllGetClassObject"));
  auto allocString = reinterpret_cast<decltype(&SysAllocString)>(
      dlsym(module, "SysAllocString"));
  auto freeString = reinterpret_cast<decltype(&SysFreeString)>(
      dlsym(module, "SysFreeString"));
  if (!getClassObject || !allocString || !freeString)
    return fail("the module lacks its entry points");

  IClassFactory *factory = nullptr;
  if (getClassObject(quillo::control::CLSID_Quillo, IID_IClassFactory,
                     reinterpret_cast<void **>(&factory)) != S_OK) {
    return fail("no class factory for the control");
  }
  IDispatch *control = nullptr;
  const HRESULT created = factory->CreateInstance(
      nullptr, IID_IDispatch, reinterpret_cast<void **>(&control));
  factory->Release();
  if (created != S_OK)
    return fail("the control was not created");

  BSTR name = allocString(u"StartRecord");
  DISPID dispid = DISPID_UNKNOWN;
  const HRESULT found =
      control->GetIDsOfNames(IID_NULL, &name, 1, 0x409, &dispid);
  freeString(name);
  IUnknown *view = nullptr;
  const HRESULT viewed = control->QueryInterface(
      quillo::control::IID_IQuilloView, reinterpret_cast<void **>(&view));
  if (view)
    view->Release();
  control->Release();
  if (found != S_OK || dispid == DISPID_UNKNOWN)
    return fail("the control does not know StartRecord");
  if (viewed != S_OK)
    return fail("the control has no view for its container");
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: quillo-client-check MODULE PLUGIN_DIR VERSION\n");
    return 2;
  }
  if (std::string_view(QUILLO_VERSION) != argv[3]) {
    std::fprintf(stderr,
                 "quillo-client-check: the headers say %s, the package %s\n",
                 QUILLO_VERSION, argv[3]);
    return 1;
  }
  setenv("QUILLO_AUDIO", "null", 1);
  if (!analyseWithInstance() || !openAdapter(argv[2]) ||
      !createControl(argv[1]))
    return 1;
  std::printf("ok %s\n", QUILLO_VERSION);
  return 0;
}

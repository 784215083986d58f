// The control module as Windows hosts meet it: registered into the system
// registry by its own DllRegisterServer, found there by its program
// identifier, created by the system's object runtime (the registry, then
// LoadLibrary, DllGetClassObject and CreateInstance) and by ours, called
// through its dispatch interface, its events delivered by the thread's own
// message loop.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "control/guids.h"
#include "platform/com/com_ptr.h"
#include "platform/registry/activation.h"
#include "platform/shell/shell.h"
#include "tests/support/environment.h"

namespace quillo::control {
namespace {

using namespace com;

const std::string kModule = QUILLO_MODULE;
const std::string kRegtool = QUILLO_REGTOOL;
// StartRecord and the end-of-recording event both have id 1. They don't clash, because one belongs
// to the control's own dispatch interface and the other to its event interface.
constexpr DISPID kStartRecord = 1;
constexpr DISPID kStopRecord = 2;
constexpr DISPID kGetInfo = 57;
constexpr DISPID kEventEndReco = 1;

// A value of the classes root, or nullopt when the key or value is missing.
std::optional<std::string> classesValue(const std::string& key, const char* name = nullptr) {
  // A value longer than this buffer makes RegGetValueA return an error, so it reads as nullopt
  // just like a missing one. The same happens to a value that is not a plain string, because
  // RRF_RT_REG_SZ filters on the type.
  char data[1024];
  DWORD size = sizeof data;
  if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::string(data);
}

// The braced text of a GUID is 38 characters plus a terminator, so 40 is enough. It is plain
// ASCII, which is why narrowing each wide character to a char loses nothing.
std::string guidText(const GUID& guid) {
  wchar_t text[40];
  StringFromGUID2(guid, text, 40);
  return std::string(text, text + wcslen(text));
}

// The module loaded as a registration tool loads it (the engines it imports
// found beside it), its entry points called by name.
struct Module {
  // LOAD_WITH_ALTERED_SEARCH_PATH is defined only for an absolute path, so QUILLO_MODULE has to be
  // one.
  HMODULE handle = LoadLibraryExA(kModule.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
  HRESULT call(const char* entry) const {
    // An entry the module doesn't export gives E_NOTIMPL, so the caller's check for S_OK fails
    // with a readable code instead of the test jumping through a null pointer. The step through
    // void* joins two unrelated function pointer types.
    const auto function = reinterpret_cast<HRESULT (*)()>(reinterpret_cast<void*>(GetProcAddress(handle, entry)));
    return function ? function() : E_NOTIMPL;
  }
  std::string path() const {
    char buffer[MAX_PATH];
    // The returned length leaves out the terminator, so it is used directly as the string's size.
    const DWORD n = GetModuleFileNameA(handle, buffer, MAX_PATH);
    return std::string(buffer, n);
  }
};

// Each test starts with the module registered and the thread in a single-threaded apartment, and
// ends with both undone. A test that unregisters the module itself is fine, because TearDown
// ignores the result of its own unregistering.
struct ModuleTest : ::testing::Test {
  void SetUp() override {
    // Set before any test creates a control, so that a recording needs no real audio device.
    quillo::testing::setEnvironment("QUILLO_AUDIO", "null");
    // S_FALSE would mean that the thread had already been initialised, so this also checks that
    // the test before it balanced its own call.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_TRUE(module.handle) << kModule;
    ASSERT_EQ(module.call("DllRegisterServer"), S_OK);
  }
  void TearDown() override {
    module.call("DllUnregisterServer");
    CoUninitialize();
  }
  // As a member it is destroyed after TearDown, so the library is still loaded while
  // DllUnregisterServer runs and COM shuts down.
  Module module;
};

// The arguments come by value because DISPPARAMS wants a pointer to writable VARIANTs. COM reads
// that array from the last argument to the first, which makes no difference to the calls here, as
// they pass one argument at most. There are no named arguments, and 0x409 is the US English
// locale.
HRESULT invoke(IDispatch* control, DISPID dispid, std::vector<VARIANT> args, VARIANT* result) {
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  return control->Invoke(dispid, IID_NULL, 0x409, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

// Serves the thread's messages, as a host's message loop does, until `done`.
template <typename Done>
bool runMessagesUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Waits on no handles, only for a message, and for 20 ms at most, so `done` and the deadline
    // are looked at again even when no message comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    // The queue is emptied before the next wait, because MsgWaitForMultipleObjects doesn't wake
    // for messages that were already there when an earlier call looked at them. It also means that
    // `done` is judged only after everything pending has been dispatched.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

// A string of the module's version resource; nullopt when it has none.
std::optional<std::string> versionString(const std::vector<char>& info, const char* name) {
  void* value = nullptr;
  UINT length = 0;
  // A string table is keyed by language and code page in hexadecimal: 0409 is US English and 04B0
  // is 1200, Unicode. A resource built for another pair would not be found here.
  const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(info.data(), query.c_str(), &value, &length)) return std::nullopt;
  // The length counts the terminator, so "Quillo" comes back as 7 and gives 6 characters. The test
  // for zero keeps the subtraction from wrapping round to a huge unsigned size.
  return std::string(static_cast<const char*>(value), length ? length - 1 : 0);
}

TEST_F(ModuleTest, ItsResourcesMarkItSelfRegisteringAndHoldItsTexts) {
  const std::string path = module.path();
  // A file without a version resource has size 0, which leaves the vector empty and ends the test
  // at the next line.
  std::vector<char> info(GetFileVersionInfoSizeA(path.c_str(), nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  // Will point into `info` and own nothing, so it is good only as long as that vector is neither
  // resized nor destroyed.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  // The high word is the major number and the low word the minor one, so 0x00010000 is 1.0. With
  // the 0x00000001 of the next line the whole version is 1.0.0.1.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  // Only the presence of this entry is checked, since its text carries no meaning: an empty string
  // passes too.
  EXPECT_TRUE(versionString(info, "OLESelfRegister"));
  EXPECT_EQ(versionString(info, "FileDescription"), "Quillo ActiveX Control Module");
  EXPECT_EQ(versionString(info, "ProductName"), "Quillo ActiveX Control Module");
  EXPECT_EQ(versionString(info, "InternalName"), "Quillo");

  const struct {
    UINT id;
    const char* text;
  } strings[] = {{1, "Quillo Control"}, {2, "Quillo Property Page"}, {200, "General"}};
  for (const auto& s : strings) {
    // Zeroed so that a missing id, for which LoadStringA returns 0, compares as an empty string
    // instead of as leftover stack bytes.
    char text[64] = {};
    EXPECT_GT(LoadStringA(module.handle, s.id, text, sizeof text), 0) << s.id;
    EXPECT_STREQ(text, s.text) << s.id;
  }
}

TEST_F(ModuleTest, RegistersItsClassesUnderTheModulesFullPath) {
  const std::string path = module.path();
  // Taking a substring from position 1 throws on an empty path, so the length is checked first. In
  // "C:\x" the two characters after the drive letter are the ":\" expected next.
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  const std::string control = "CLSID\\" + guidText(CLSID_Quillo);
  const std::string page = "CLSID\\" + guidText(CLSID_QuilloPropPage);
  const struct {
    std::string key;
    const char* name;
    std::string data;
  } expected[] = {
      {"QUILLO.QuilloCtrl.1\\CLSID", nullptr, guidText(CLSID_Quillo)},
      {"QUILLO.QuilloPropPage.1\\CLSID", nullptr, guidText(CLSID_QuilloPropPage)},
      {control, nullptr, "Quillo Control"},
      {control + "\\InprocServer32", nullptr, path},
      {control + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {control + "\\ProgID", nullptr, "QUILLO.QuilloCtrl.1"},
      {control + "\\MiscStatus\\1", nullptr, "131473"},
      {control + "\\TypeLib", nullptr, guidText(LIBID_QUILLOLib)},
      {page + "\\InprocServer32", nullptr, path},
  };
  // An entry with a null name reads the key's default value. A missing key gives nullopt, which
  // never equals a string, so it fails the comparison and is named in the message.
  for (const auto& e : expected)
    EXPECT_EQ(classesValue(e.key, e.name), e.data) << e.key << (e.name ? std::string(" ") + e.name : "");
  // Registering again leaves the same entries.
  ASSERT_EQ(module.call("DllRegisterServer"), S_OK);
  // The second registration must replace the path and not append to it or clear it.
  EXPECT_EQ(classesValue(control + "\\InprocServer32"), path);
}

TEST_F(ModuleTest, TheSystemCreatesTheControlByItsProgramIdentifier) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(L"QUILLO.QuilloCtrl.1", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_Quillo);
  // The pointer is released at the end of the test body, which comes before TearDown calls
  // CoUninitialize. An interface kept in the fixture would be released too late.
  ComPtr<IDispatch> control;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(control.ReleaseAndGetAddressOf())),
            S_OK);
  ASSERT_TRUE(control);
  // GetIDsOfNames takes pointers to writable characters, so the name is copied into an array
  // instead of being passed as a literal.
  OLECHAR name[] = OLESTR("GetInfo");
  OLECHAR* names[] = {name};
  DISPID dispid = 0;
  ASSERT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0x409, &dispid), S_OK);
  EXPECT_EQ(dispid, kGetInfo);
  VARIANT result{};
  ASSERT_EQ(invoke(control.Get(), dispid, {}, &result), S_OK);
  // The type is checked first because a VARIANT is a union: fltVal means something only when vt is
  // VT_R4. The value 2.0 is exact in a float, so plain equality is enough.
  EXPECT_EQ(result.vt, VT_R4);
  EXPECT_EQ(result.fltVal, 2.0f);

  ComPtr<IUnknown> page;
  EXPECT_EQ(CoCreateInstance(CLSID_QuilloPropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())),
            S_OK);
  EXPECT_TRUE(page);
}

TEST_F(ModuleTest, OurActivationFindsTheSameRegistration) {
  auto registry = platform::makeComponentRegistry();
  ComPtr<IDispatch> control;
  // Asks for the control's own dispatch interface. It has IDispatch's layout, which is why the
  // result can be held and called through a ComPtr to IDispatch.
  ASSERT_EQ(platform::createInstance(*registry, "QUILLO.QuilloCtrl.1", DIID__DQuillo,
                                     reinterpret_cast<void**>(control.ReleaseAndGetAddressOf())),
            S_OK);
  VARIANT result{};
  ASSERT_EQ(invoke(control.Get(), kGetInfo, {}, &result), S_OK);
  EXPECT_EQ(result.fltVal, 2.0f);
}

// Records each event it is sent.
struct Sink final : IDispatch {
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // The event interface is a dispatch interface with no methods of its own in the table, so the
    // same object can answer for all three identifiers.
    if (riid != IID_IUnknown && riid != IID_IDispatch && riid != DIID__DQuilloEvents) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Counts without ever deleting, because the sink lives on the test's stack. Whoever creates one
  // has to withdraw it from the connection point before it goes out of scope.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    // Only the identifier is kept, in order of arrival, so a test can check both which events came
    // and how many.
    fired.push_back(dispid);
    return S_OK;
  }
  ULONG refs = 1;
  std::vector<DISPID> fired;
};

TEST_F(ModuleTest, EventsArriveThroughTheThreadsMessageLoop) {
  ComPtr<IDispatch> control;
  ASSERT_EQ(CoCreateInstance(CLSID_Quillo, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(control.ReleaseAndGetAddressOf())),
            S_OK);
  ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(queryInterface(control.Get(), IID_IConnectionPointContainer, container), S_OK);
  ComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(DIID__DQuilloEvents, point.ReleaseAndGetAddressOf()), S_OK);
  Sink sink;
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);

  VARIANT seconds{};
  seconds.vt = VT_I4;
  // Zero asks for no automatic stop, so the event below can come only from the explicit
  // StopRecord.
  seconds.lVal = 0;
  ASSERT_EQ(invoke(control.Get(), kStartRecord, {seconds}, nullptr), S_OK);
  ASSERT_EQ(invoke(control.Get(), kStopRecord, {}, nullptr), S_OK);
  EXPECT_TRUE(sink.fired.empty());  // raised later, from the message loop
  EXPECT_TRUE(runMessagesUntil([&] { return !sink.fired.empty(); }));
  // A second event that was already queued would show up here too, since runMessagesUntil empties
  // the queue before it asks whether anything fired.
  EXPECT_EQ(sink.fired, std::vector<DISPID>{kEventEndReco});
  // Must come before `sink` leaves scope: the connection point would otherwise be left with a
  // pointer into a dead stack frame.
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST_F(ModuleTest, AfterUnregisteringNeitherProgramIdentifierResolvesButTheCategoriesStay) {
  ASSERT_EQ(module.call("DllUnregisterServer"), S_OK);
  CLSID clsid{};
  EXPECT_NE(CLSIDFromProgID(L"QUILLO.QuilloCtrl.1", &clsid), S_OK);
  EXPECT_NE(CLSIDFromProgID(L"QUILLO.QuilloPropPage.1", &clsid), S_OK);
  ComPtr<IUnknown> object;
  // The module is still loaded in this process, yet creating the object fails, because the class
  // is looked up in the registry and not among loaded libraries.
  EXPECT_EQ(CoCreateInstance(CLSID_Quillo, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())),
            REGDB_E_CLASSNOTREG);
  // The value named 409 is the category's description for the US English locale. Component
  // categories are shared between controls, so removing them with one control would affect others.
  EXPECT_EQ(classesValue("Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "409"),
            "Controls safely scriptable!");
  EXPECT_EQ(classesValue("Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}", "409"),
            "Controls safely initializable from persistent data!");
}

TEST_F(ModuleTest, TheRegistrationToolRegistersAndUnregistersTheModule) {
  // SetUp has already registered the module. Undoing that first means the first step passes only
  // if the tool itself did the registering.
  ASSERT_EQ(module.call("DllUnregisterServer"), S_OK);
  CLSID clsid{};
  const struct {
    const char* command;
    bool resolves;
  } steps[] = {{"register", true}, {"register", true}, {"unregister", false}};
  for (const auto& step : steps) {
    // Both paths are quoted so that a folder with spaces in its name stays a single argument, and
    // the tool's output goes to NUL to keep it out of the test log.
    ASSERT_EQ(platform::runCommand("\"" + kRegtool + "\" " + step.command + " \"" + kModule + "\" >NUL"), 0)
        << step.command;
    EXPECT_EQ(CLSIDFromProgID(L"QUILLO.QuilloCtrl.1", &clsid) == S_OK, step.resolves) << step.command;
  }
}

}  // namespace
}  // namespace quillo::control

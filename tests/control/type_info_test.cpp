// The control's type information, loaded from the type library that the
// module's registration records in the test's component registry.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/class_factory.h"
#include "control/guids.h"
#include "control/method_table.h"
#include "control/property_page.h"
#include "control/quillo_object.h"
#include "control/registration.h"
#include "control/quillo_type_library.h"
#include "platform/com/bstr.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace quillo::control {
namespace {

namespace fs = std::filesystem;
using quillo::testing::TempFolder;
using namespace com;

// Checks the type information a control hands out, from registration to use. The fixture writes
// the type library as text beside a module path in a temporary folder; registering that module in
// a test registry lets GetTypeInfo find the file, so a test registers first and then asks the
// control. What comes back is compared with the compiled-in kMethods table or called through
// Invoke. The fixture owns one reference each to the control and the type information, and a test
// that releases one early must null the member.
const ClassFactory<QuilloObject> controlFactory(kControlClass);
const ClassFactory<CQuilloPropPage> pageFactory(kPropPageClass);
const std::array<const RegisteredClass*, 2> classes = {&controlFactory, &pageFactory};

// Translates the method table's own type tags into the VARTYPE a FUNCDESC should carry, so
// ArgType::Double expects VT_R8 and a method without a result, ArgType::None, expects VT_VOID. A
// tag outside the switch gives VT_EMPTY, which none of the cases uses.
VARTYPE expectedType(ArgType type) {
  switch (type) {
    case ArgType::None: return VT_VOID;
    case ArgType::Long: return VT_I4;
    case ArgType::Short: return VT_I2;
    case ArgType::Float: return VT_R4;
    case ArgType::Double: return VT_R8;
    case ArgType::Bool: return VT_BOOL;
    case ArgType::String: return VT_BSTR;
  }
  return VT_EMPTY;
}

// Takes ownership of the BSTR: the text is copied out before SysFreeString, and the caller must
// not touch the pointer again.
std::string takeText(BSTR text) {
  std::string utf8 = utf8FromBstr(text);
  SysFreeString(text);
  return utf8;
}

// Members initialise in declaration order, and folder, module, typeLibrary and registry are each
// built from an earlier one, so the order must stay.
struct TypeInfoFixture : ::testing::Test {
  TempFolder temp;
  fs::path folder = temp.path();
  // Only a path: the fixture creates its directory and the type library in it, but no module file.
  std::string module = (folder / "module" / "libquillo.so").string();
  fs::path typeLibrary = folder / "module" / std::string(kTypeLibraryFileName);
  quillo::testing::TestRegistry registry{folder};
  QuilloObject* object = nullptr;
  ITypeInfo* info = nullptr;

  void SetUp() override {
    // Set before create(), so the control finds the null audio setting from its first moment.
    quillo::testing::setEnvironment("QUILLO_AUDIO", "null");
    // An ofstream does not create missing directories, so the folder must exist before the library
    // is written. The stream below is a temporary and closes at the end of its statement, which
    // puts the whole text on disk before a test reads it.
    fs::create_directories(typeLibrary.parent_path());
    std::ofstream(typeLibrary, std::ios::binary) << platform::typeLibraryToText(quilloTypeLibrary());
    object = QuilloObject::create();
    ASSERT_TRUE(object);
  }
  void TearDown() override {
    // googletest runs TearDown even after a fatal failure in SetUp or the test, so either pointer
    // may still be null here.
    if (info) info->Release();
    if (object) object->Release();
  }

  // An ASSERT leaves only the function it stands in, which is why the tests wrap this helper and
  // loadTypeInfo in ASSERT_NO_FATAL_FAILURE.
  void registerModule() { ASSERT_EQ(registerServer(*registry, module, classes), S_OK); }
  // Registers the module and takes the control's type information into `info`.
  void loadTypeInfo() {
    registerModule();
    // Overwrites `info` without releasing it, so `info` must not hold a reference yet.
    ASSERT_EQ(object->GetTypeInfo(0, 0x409, &info), S_OK);
    ASSERT_TRUE(info);
  }
  // GetIDsOfNames wants pointers to writable text, so the names come by value and ptrs points into
  // their buffers; names must not change until the call is over. The ids start at 0, so a
  // MEMBERID_NIL found afterwards was written by the call.
  HRESULT idsOf(std::vector<std::basic_string<OLECHAR>> names, std::vector<MEMBERID>& ids) {
    std::vector<OLECHAR*> ptrs;
    for (auto& n : names) ptrs.push_back(n.data());
    ids.assign(names.size(), 0);
    return info->GetIDsOfNames(ptrs.data(), static_cast<UINT>(ptrs.size()), ids.data());
  }
  std::vector<std::string> namesOf(MEMBERID memid, UINT capacity) {
    std::vector<BSTR> names(capacity, nullptr);
    UINT count = 99;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(info->GetNames(memid, names.data(), capacity, &count), S_OK);
    std::vector<std::string> texts;
    for (UINT i = 0; i < count; ++i) texts.push_back(takeText(names[i]));
    return texts;
  }
};

TEST_F(TypeInfoFixture, ARegisteredControlOffersOneTypeInformationObject) {
  UINT count = 0;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());

  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  ASSERT_TRUE(attr);
  EXPECT_EQ(attr->guid, DIID__DQuillo);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  EXPECT_EQ(attr->cFuncs, kMethodCount);
  EXPECT_EQ(attr->cVars, 0);
  EXPECT_EQ(attr->wMajorVerNum, 1);
  EXPECT_EQ(attr->wMinorVerNum, 1);
  EXPECT_EQ(attr->lcid, 0x409u);
  // A dispatch interface has the vtable of IDispatch: three IUnknown entries and four of its own.
  EXPECT_EQ(attr->cbSizeVft, 7 * sizeof(void*));
  EXPECT_EQ(attr->wTypeFlags, TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE);
  EXPECT_EQ(attr->memidConstructor, MEMBERID_NIL);
  // The TYPEATTR belongs to the type information and goes back through it, as each FUNCDESC does
  // through ReleaseFuncDesc.
  info->ReleaseTypeAttr(attr);
}

TEST_F(TypeInfoFixture, EveryMethodIsDescribedAsTheMethodTableHasIt) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  // The same index addresses the table and GetFuncDesc, so the library must list the methods in
  // the table's order, not merely contain them.
  for (UINT i = 0; i < kMethods.size(); ++i) {
    const MethodInfo& m = kMethods[i];
    SCOPED_TRACE(std::string(m.name));
    FUNCDESC* desc = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &desc), S_OK);
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->memid, m.dispid);
    EXPECT_EQ(desc->funckind, FUNC_DISPATCH);
    EXPECT_EQ(desc->invkind, INVOKE_FUNC);
    EXPECT_EQ(desc->callconv, CC_STDCALL);
    EXPECT_EQ(desc->cParamsOpt, 0);
    // Fatal on a mismatch, since the loop below indexes the parameter array by the table's count.
    ASSERT_EQ(desc->cParams, m.paramCount);
    EXPECT_EQ(desc->lprgelemdescParam == nullptr, m.paramCount == 0);
    for (int p = 0; p < m.paramCount; ++p) EXPECT_EQ(desc->lprgelemdescParam[p].tdesc.vt, expectedType(m.params[p].type));
    EXPECT_EQ(desc->elemdescFunc.tdesc.vt, expectedType(m.result));
    info->ReleaseFuncDesc(desc);

    // GetNames puts the method's own name first and its parameters after it, in order. The
    // capacity of 8 leaves room for seven parameters.
    std::vector<std::string> expected{std::string(m.name)};
    for (int p = 0; p < m.paramCount; ++p) expected.emplace_back(m.params[p].name);
    EXPECT_EQ(namesOf(m.dispid, 8), expected);
  }
  // A non-null start value, so that finding null afterwards proves the call cleared the pointer.
  // The other tests preload their out parameters for the same reason.
  FUNCDESC* past = reinterpret_cast<FUNCDESC*>(1);
  EXPECT_EQ(info->GetFuncDesc(kMethodCount, &past), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(past, nullptr);
}

TEST_F(TypeInfoFixture, NamesAreCutToTheCallersCapacityAndUnknownMembersAreNotFound) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  // Room for two gives the method's name and its first parameter; the rest are dropped without an
  // error, and the count is what was written, not what exists.
  EXPECT_EQ(namesOf(55, 2), (std::vector<std::string>{"NewStartRecord", "nMiniSecond"}));
  EXPECT_EQ(namesOf(2, 8), (std::vector<std::string>{"StopRecord"}));
  BSTR name = nullptr;
  UINT count = 99;
  EXPECT_EQ(info->GetNames(60, &name, 1, &count), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(count, 0u);
}

TEST_F(TypeInfoFixture, NamesResolveToMemberIdsWithoutRegardToCase) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  std::vector<MEMBERID> ids;
  for (const MethodInfo& m : kMethods) {
    // Widens the name one char at a time, which is right for ASCII names only.
    ASSERT_EQ(idsOf({std::basic_string<OLECHAR>(m.name.begin(), m.name.end())}, ids), S_OK) << m.name;
    EXPECT_EQ(ids[0], m.dispid) << m.name;
  }
  // The first name selects the method and the others are looked up among its parameters, each
  // answered with its zero-based position: nbits is 2 and nMiniSecond 0, whatever order they are
  // asked in.
  ASSERT_EQ(idsOf({OLESTR("newstartrecord"), OLESTR("nbits"), OLESTR("nMiniSecond")}, ids), S_OK);
  EXPECT_EQ(ids, (std::vector<MEMBERID>{55, 2, 0}));
  EXPECT_EQ(idsOf({OLESTR("SetVolumeSpan")}, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], MEMBERID_NIL);
}

TEST_F(TypeInfoFixture, DocumentationGivesTheInterfacesOrTheMethodsName) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  // MEMBERID_NIL asks about the interface itself instead of one of its members.
  struct Case { MEMBERID memid; const char* name; } cases[] = {{MEMBERID_NIL, "_DQuillo"}, {8, "SetZoom"}, {59, "SaveMp3"}};
  for (const auto& c : cases) {
    BSTR name = nullptr;
    BSTR doc = reinterpret_cast<BSTR>(1);
    BSTR helpFile = reinterpret_cast<BSTR>(1);
    DWORD context = 7;
    ASSERT_EQ(info->GetDocumentation(c.memid, &name, &doc, &context, &helpFile), S_OK) << c.name;
    EXPECT_EQ(takeText(name), c.name);
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(helpFile, nullptr);
    EXPECT_EQ(context, 0u);
  }
  // Each out pointer is optional, even all four at once.
  EXPECT_EQ(info->GetDocumentation(8, nullptr, nullptr, nullptr, nullptr), S_OK);
  BSTR name = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(info->GetDocumentation(60, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(name, nullptr);
}

TEST_F(TypeInfoFixture, InvokeCallsTheMethodOnTheGivenInstance) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  VARIANT zoom{};
  zoom.vt = VT_R8;
  zoom.dblVal = 2.5;
  // One positional argument and no named ones.
  DISPPARAMS set{&zoom, nullptr, 1, 0};
  // Invoke takes the instance as void*, which loses its type, so the cast settles that the
  // IDispatch pointer is the one passed.
  ASSERT_EQ(info->Invoke(static_cast<IDispatch*>(object), 8, DISPATCH_METHOD, &set, nullptr, nullptr, nullptr), S_OK);
  VARIANT result{};
  DISPPARAMS none{};
  // Member 9 reads back the 2.5 that member 8 stored, which shows that both calls reached this
  // very object.
  ASSERT_EQ(info->Invoke(static_cast<IDispatch*>(object), 9, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_R8);
  EXPECT_EQ(result.dblVal, 2.5);

  UINT argErr = 99;
  EXPECT_EQ(info->Invoke(static_cast<IDispatch*>(object), 8, DISPATCH_METHOD, &none, nullptr, nullptr, &argErr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(info->Invoke(static_cast<IDispatch*>(object), 60, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(info->Invoke(nullptr, 9, DISPATCH_METHOD, &none, &result, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(TypeInfoFixture, WithoutTheRegisteredLibraryThereIsNoTypeInformation) {
  // The order of the cases matters: both share one registry, so the unregistered case has to run
  // before the one that registers.
  struct Case {
    const char* what;
    bool registered;
    bool fileKept;
  } cases[] = {{"never registered", false, true}, {"file removed", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.registered) {
      ASSERT_NO_FATAL_FAILURE(registerModule());
    }
    if (!c.fileKept) fs::remove(typeLibrary);
    ITypeInfo* none = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(object->GetTypeInfo(0, 0x409, &none), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(none, nullptr);
  }
  // Registering afterwards makes it available to the same control.
  std::ofstream(typeLibrary, std::ios::binary) << platform::typeLibraryToText(quilloTypeLibrary());
  // The registration from the second case still stands, so putting the file back is enough. The
  // control must not remember its earlier failures.
  EXPECT_EQ(object->GetTypeInfo(0, 0x409, &info), S_OK);
  EXPECT_TRUE(info);
}

TEST_F(TypeInfoFixture, BadIndexAndNullPointersAreRefused) {
  // Registered first, so the refusals below come from the arguments and not from a missing
  // library.
  ASSERT_NO_FATAL_FAILURE(registerModule());
  EXPECT_EQ(object->GetTypeInfoCount(nullptr), E_POINTER);
  EXPECT_EQ(object->GetTypeInfo(0, 0x409, nullptr), E_POINTER);
  ITypeInfo* other = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(object->GetTypeInfo(1, 0x409, &other), DISP_E_BADINDEX);
  EXPECT_EQ(other, nullptr);

  // Registers the same module a second time, which must succeed as well.
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  EXPECT_EQ(info->GetTypeAttr(nullptr), E_INVALIDARG);
  EXPECT_EQ(info->GetFuncDesc(0, nullptr), E_INVALIDARG);
  UINT count = 0;
  EXPECT_EQ(info->GetNames(1, nullptr, 1, &count), E_INVALIDARG);
  // What is not offered says so and leaves no stale pointer behind.
  ITypeComp* comp = reinterpret_cast<ITypeComp*>(1);
  EXPECT_EQ(info->GetTypeComp(&comp), E_NOTIMPL);
  EXPECT_EQ(comp, nullptr);
  ITypeInfo* ref = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(info->GetRefTypeInfo(0, &ref), E_NOTIMPL);
  EXPECT_EQ(ref, nullptr);
  ITypeLib* lib = reinterpret_cast<ITypeLib*>(1);
  UINT index = 9;
  EXPECT_EQ(info->GetContainingTypeLib(&lib, &index), E_NOTIMPL);
  EXPECT_EQ(lib, nullptr);
  EXPECT_EQ(index, 0u);
  void* instance = reinterpret_cast<void*>(1);
  EXPECT_EQ(info->CreateInstance(nullptr, DIID__DQuillo, &instance), E_NOTIMPL);
  EXPECT_EQ(instance, nullptr);
}

TEST_F(TypeInfoFixture, OneObjectPerControlThatKeepsTheModuleLoadedWhileHeld) {
  ASSERT_NO_FATAL_FAILURE(loadTypeInfo());
  ITypeInfo* again = nullptr;
  // Another locale yields the same object, but each call hands out a reference of its own that has
  // to be released.
  ASSERT_EQ(object->GetTypeInfo(0, 0x407, &again), S_OK);
  EXPECT_EQ(again, info);
  again->Release();

  void* asUnknown = nullptr;
  ASSERT_EQ(info->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
  EXPECT_EQ(asUnknown, static_cast<void*>(info));
  // Gives back the reference QueryInterface added; the pointer is the same, so releasing through
  // `info` does it.
  info->Release();
  void* asDispatch = reinterpret_cast<void*>(1);
  EXPECT_EQ(info->QueryInterface(IID_IDispatch, &asDispatch), E_NOINTERFACE);
  EXPECT_EQ(asDispatch, nullptr);

  // Counts the control and the type information, both alive here. Releasing the control takes one
  // off although `info` is still held, and releasing `info` takes off the second.
  const long withControl = moduleReferences();
  object->Release();
  object = nullptr;
  // The host still holds the type information: the module must stay.
  EXPECT_EQ(moduleReferences(), withControl - 1);
  EXPECT_GT(moduleReferences(), 0);
  info->Release();
  // Cleared so that TearDown does not release it again.
  info = nullptr;
  EXPECT_EQ(moduleReferences(), withControl - 2);
}

}  // namespace
}  // namespace quillo::control

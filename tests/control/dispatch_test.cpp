/*
 * Drives the control as an automation host would: names are resolved to ids, ids are invoked with
 * variants, and further interfaces are reached by querying the same object. The fixture gives each
 * test a fresh object and hides the reversed argument order of DISPPARAMS. Events and paints come
 * only when the apartment's loop runs, so tests that wait for them pump it with a five-second
 * limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/dispatch.h"
#include "control/guids.h"
#include "control/method_table.h"
#include "control/quillo_object.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/scoped_bstr.h"
#include "tests/support/environment.h"

namespace quillo::control {
namespace {

using namespace com;

struct DispatchFixture : ::testing::Test {
  void SetUp() override {
    quillo::testing::setEnvironment("QUILLO_AUDIO", "null");
    object.Attach(QuilloObject::create());
    ASSERT_TRUE(object);
  }

  // The names are copied because GetIDsOfNames takes pointers to writable text, while the elements
  // of an initializer_list are const. The copies outlive the call, and ptrs points into them, so
  // copies must not change once ptrs is filled.
  HRESULT ids(std::initializer_list<std::basic_string<OLECHAR>> names, DISPID* out) {
    std::vector<std::basic_string<OLECHAR>> copies(names);
    std::vector<OLECHAR*> ptrs;
    for (auto& n : copies) ptrs.push_back(n.data());
    return object->GetIDsOfNames(IID_NULL, ptrs.data(), static_cast<UINT>(ptrs.size()), 0x409, out);
  }

  // Takes the arguments as a script would write them and reverses them, because rgvarg holds the
  // last one first: {1000, 16000, text} puts text at rgvarg[0]. An argErr index therefore counts
  // from the end. The variants are copied shallowly, so the caller still owns any BSTR.
  HRESULT invoke(DISPID id, std::vector<VARIANT> argsInOrder, VARIANT* result = nullptr, UINT* argErr = nullptr,
                 uint16_t flags = DISPATCH_METHOD) {
    std::vector<VARIANT> reversed(argsInOrder.rbegin(), argsInOrder.rend());
    DISPPARAMS p{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return object->Invoke(id, IID_NULL, 0x409, flags, &p, result, nullptr, argErr);
  }

  static VARIANT i4(int32_t v) {
    VARIANT x{};
    x.vt = VT_I4;
    x.lVal = v;
    return x;
  }

  ComPtr<QuilloObject> object;
};

TEST_F(DispatchFixture, NamesResolveWithoutRegardToCase) {
  DISPID id[1];
  struct Case { std::basic_string<OLECHAR> name; DISPID id; } cases[] = {
      {OLESTR("StartRecord"), 1}, {OLESTR("startrecord"), 1}, {OLESTR("SaveMp3"), 59}, {OLESTR("resetProgressBar"), 49},
      {OLESTR("SetVolumSpan"), 45}, {OLESTR("NewStartRecord"), 55}};
  for (const auto& c : cases) {
    ASSERT_EQ(ids({c.name}, id), S_OK);
    EXPECT_EQ(id[0], c.id);
  }
  // The exported name lacks the e, so the usual spelling must stay unknown: hosts depend on the
  // names exactly as they are.
  EXPECT_EQ(ids({OLESTR("SetVolumeSpan")}, id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id[0], DISPID_UNKNOWN);
}

// The first slot gets the method's id and the others zero-based parameter positions, in the order
// asked: nbits is the third parameter, so 2. One unknown name fails the call but spoils only its
// own slot.
TEST_F(DispatchFixture, ParameterNamesResolveToTheirPositions) {
  DISPID id[4];
  ASSERT_EQ(ids({OLESTR("NewStartRecord"), OLESTR("nbits"), OLESTR("nMiniSecond"), OLESTR("nSampleHz")}, id), S_OK);
  EXPECT_EQ(id[0], 55);
  EXPECT_EQ(id[1], 2);
  EXPECT_EQ(id[2], 0);
  EXPECT_EQ(id[3], 1);
  EXPECT_EQ(ids({OLESTR("NewStartRecord"), OLESTR("rate")}, id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id[0], 55);
  EXPECT_EQ(id[1], DISPID_UNKNOWN);
}

TEST_F(DispatchFixture, StandardErrorsInsteadOfCrashes) {
  // No argument has the index 99, so the 0 after the first type mismatch must come from the call.
  UINT argErr = 99;
  VARIANT text{};
  text.vt = VT_BSTR;
  text.bstrVal = bstrFromUtf8("soon");
  EXPECT_EQ(invoke(0, {}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(60, {}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(1, {}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke(1, {i4(1), i4(2)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke(1, {text}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);
  EXPECT_EQ(invoke(55, {i4(1000), i4(16000), text}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);  // the last parameter is rgvarg[0]
  // Id 1 is a method, so asking for it as a property put finds no member.
  EXPECT_EQ(invoke(1, {i4(0)}, nullptr, nullptr, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
  // The reserved interface id must be IID_NULL; this error comes back even though the DISPPARAMS
  // pointer is null as well.
  EXPECT_EQ(object->Invoke(1, DIID__DQuillo, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
  SysFreeString(text.bstrVal);
}

TEST_F(DispatchFixture, MethodsWithoutBehaviourYetAreNotFound) {
  for (DISPID id = 1; id <= kMethodCount; ++id) {
    if (isDispatched(id)) continue;
    // As many empty variants as the method declares, so a wrong count cannot be what makes the
    // call fail. Ids start at 1, the table at 0.
    std::vector<VARIANT> none(kMethods[id - 1].paramCount);
    EXPECT_EQ(invoke(id, none), DISP_E_MEMBERNOTFOUND) << kMethods[id - 1].name;
  }
}

TEST_F(DispatchFixture, NamedAndCoercedArgumentsReachTheMember) {
  // NewStartRecord(nMiniSecond=3000 as a string, nSampleHz=8000 as a double, nbits=8 named).
  VARIANT args[3] = {};
  args[0] = i4(8);  // named: nbits
  args[1].vt = VT_R8;
  args[1].dblVal = 8000.0;  // positional 2
  args[2].vt = VT_BSTR;
  args[2].bstrVal = bstrFromUtf8("3000");  // positional 1
  // Named arguments come first in rgvarg and pair with this array by index: args[0] goes to
  // parameter 2, nbits. The positional ones follow, still last first.
  DISPID named[1] = {2};
  DISPPARAMS p{args, named, 3, 1};
  ASSERT_EQ(object->Invoke(55, IID_NULL, 0, DISPATCH_METHOD, &p, nullptr, nullptr, nullptr), S_OK);
  auto& c = object->control();
  EXPECT_EQ(c.take().header().sampleRate, 8000u);
  EXPECT_EQ(c.take().header().bitsPerSample, 8);
  // 3000 ms at 8000 Hz: 3000 * 8000 / 1000 = 24000 samples, which shows that both the string and
  // the double were converted.
  EXPECT_EQ(c.sampleStore().capacity(), 24000);
  SysFreeString(args[2].bstrVal);
  EXPECT_EQ(invoke(2, {}), S_OK);
}

// Lives on the test's stack, so Release only counts down and never deletes. The count starts at 1
// for the test's own reference, which makes references held by the connection point visible.
struct Sink final : IDispatch {
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // The events interface is a dispinterface: it has the same vtable as IDispatch, so one pointer
    // answers all three ids.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DQuilloEvents) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    fired.push_back(id);
    EXPECT_EQ(p->cArgs, 0u);
    return S_OK;
  }
  ULONG refs = 1;
  std::vector<DISPID> fired;
};

TEST_F(DispatchFixture, EventsReachSinksThroughTheConnectionPoint) {
  ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(queryInterface(object.Get(), IID_IConnectionPointContainer, container), S_OK);
  ComPtr<IConnectionPoint> point;
  // Only the events interface has a connection point; plain IDispatch is refused here although the
  // sink itself would answer to it.
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.ReleaseAndGetAddressOf()), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(DIID__DQuilloEvents, point.ReleaseAndGetAddressOf()), S_OK);
  Sink sink;
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
  // One reference is the test's, the other is held by the connection.
  EXPECT_EQ(sink.refs, 2u);

  ASSERT_EQ(invoke(1, {i4(0)}), S_OK);
  ASSERT_EQ(invoke(2, {}), S_OK);
  // Nothing is fired from inside Invoke: the event waits until the loop below runs, so a host is
  // not called back in the middle of its own call.
  EXPECT_TRUE(sink.fired.empty());
  platform::Apartment::current().runUntil([&] { return !sink.fired.empty(); }, std::chrono::seconds(5));
  EXPECT_EQ(sink.fired, std::vector<DISPID>{1});

  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  // A cookie is good for one Unadvise. The count back at 1 shows that the connection has let go of
  // the sink before it leaves scope.
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(sink.refs, 1u);
}

TEST_F(DispatchFixture, OffersItsOnePropertyPage) {
  ComPtr<ISpecifyPropertyPages> pages;
  ASSERT_EQ(queryInterface(object.Get(), IID_ISpecifyPropertyPages, pages), S_OK);
  EXPECT_EQ(pages->GetPages(nullptr), E_POINTER);
  // Starts with 7 elements so that the 1 read below must have been set by GetPages.
  CAUUID list{7, nullptr};
  ASSERT_EQ(pages->GetPages(&list), S_OK);
  ASSERT_EQ(list.cElems, 1u);
  EXPECT_EQ(list.pElems[0], CLSID_QuilloPropPage);
  // GetPages allocates the array and the caller frees it.
  taskFree(list.pElems);
  // The same object behind every interface.
  ComPtr<IUnknown> fromPages;
  // COM identity: asking for IUnknown must give the same pointer whichever interface is asked, as
  // hosts compare objects that way.
  ComPtr<IUnknown> fromDispatch;
  ASSERT_EQ(queryInterface(pages.Get(), IID_IUnknown, fromPages), S_OK);
  ASSERT_EQ(queryInterface(object.Get(), IID_IUnknown, fromDispatch), S_OK);
  EXPECT_EQ(fromPages.Get(), fromDispatch.Get());
}

}  // namespace
}  // namespace quillo::control

#include <filesystem>
#include <fstream>

#include "control/quillo_view.h"

namespace quillo::control {
namespace {

TEST_F(DispatchFixture, TheViewAnswersItsContainer) {
  quillo::testing::unsetEnvironment("DISPLAY");
  ComPtr<IQuilloView> view;
  ASSERT_EQ(queryInterface(object.Get(), IID_IQuilloView, view), S_OK);
  const std::string png = ::testing::TempDir() + "/view.png";
  const ScopedBstr path(png);
  EXPECT_EQ(view->SaveSnapshot(path.Get()), E_FAIL);  // nothing painted before the window has a size
  EXPECT_EQ(view->SetExtent(-1, 10), E_INVALIDARG);
  ASSERT_EQ(view->SetExtent(160, 60), S_OK);
  // SetExtent alone paints nothing that can be counted on yet; the loop has to run before a
  // snapshot is taken.
  platform::Apartment::current().runUntil([&] { return object->control().paintCount() > 0; }, std::chrono::seconds(5));
  EXPECT_EQ(view->SaveSnapshot(path.Get()), S_OK);
  EXPECT_GT(std::filesystem::file_size(png), 100u);

  // Negative start values, so the zeros below prove that both were written.
  float level = -1, progress = -1;
  EXPECT_EQ(view->GetMeter(&level, &progress), S_OK);
  EXPECT_EQ(level, 0.0f);
  EXPECT_EQ(progress, 0.0f);
  int32_t first = 0, last = 0, count = -1;
  EXPECT_EQ(view->GetWordSpan(0, &first, &last), E_INVALIDARG);  // no recognition yet
  // A null buffer with capacity 0 asks only for the count.
  EXPECT_EQ(view->GetPitchContour(nullptr, 0, &count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(DispatchFixture, TheViewHandsOutItsPaintsAsPngBytes) {
  quillo::testing::unsetEnvironment("DISPLAY");
  ComPtr<IQuilloView> view;
  ASSERT_EQ(queryInterface(object.Get(), IID_IQuilloView, view), S_OK);
  int32_t size = -1;
  // Null with capacity 0 is a valid question for the size, so this fails only for want of a
  // picture; null with capacity 10 is a bad pointer.
  EXPECT_EQ(view->GetSnapshotPng(nullptr, 0, &size), E_FAIL);  // no window size yet
  EXPECT_EQ(view->GetSnapshotPng(nullptr, 10, &size), E_POINTER);
  uint32_t painted = 99;
  ASSERT_EQ(view->GetPaintCount(&painted), S_OK);
  EXPECT_EQ(painted, 0u);
  ASSERT_EQ(view->SetExtent(160, 60), S_OK);
  platform::Apartment::current().runUntil([&] { return object->control().paintCount() > 0; }, std::chrono::seconds(5));
  ASSERT_EQ(view->GetPaintCount(&painted), S_OK);
  EXPECT_EQ(painted, object->control().paintCount());
  EXPECT_GT(painted, 0u);

  // Too small a buffer gets the size and nothing else; then the same bytes as the snapshot file.
  std::vector<uint8_t> bytes(8, 0);
  ASSERT_EQ(view->GetSnapshotPng(bytes.data(), 8, &size), S_FALSE);
  EXPECT_GT(size, 100);
  EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));
  bytes.resize(static_cast<size_t>(size));
  // The capacity is passed by value, so the same variable can also receive the size.
  ASSERT_EQ(view->GetSnapshotPng(bytes.data(), size, &size), S_OK);
  const std::string png = ::testing::TempDir() + "/view-bytes.png";
  ASSERT_EQ(view->SaveSnapshot(ScopedBstr(png).Get()), S_OK);
  std::ifstream in(png, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, file);
}

// A host's text reaches the system as the same characters: a file name with
// a character outside ASCII names that file.
TEST_F(DispatchFixture, AFileNameOutsideAsciiNamesThatFile) {
  ComPtr<IQuilloView> view;
  ASSERT_EQ(queryInterface(object.Get(), IID_IQuilloView, view), S_OK);
  ASSERT_EQ(view->SetExtent(160, 60), S_OK);
  platform::Apartment::current().runUntil([&] { return object->control().paintCount() > 0; }, std::chrono::seconds(5));
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / std::filesystem::path(u8"vue-\u00e9.png");
  // Removes what an earlier run may have left, so that the file found below was made by this
  // snapshot.
  std::filesystem::remove(file);
  // Copied byte by byte from char8_t to char: the é stays the two bytes UTF-8 gives it.
  const std::u8string name = file.u8string();
  ASSERT_EQ(view->SaveSnapshot(ScopedBstr(std::string(name.begin(), name.end())).Get()), S_OK);
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quillo::control

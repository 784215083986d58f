// The comparison methods as a host reaches them: through the control's
// dispatch interface, with the real engine in the module folder.
#include <gtest/gtest.h>

#include "comparison_rig.h"
#include "control/quillo_object.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/scoped_variant.h"
#include "recordings_support.h"
#include "tests/support/environment.h"
#include "tests/support/synthetic_speech.h"

namespace quillo::testing {
namespace {

using namespace com;

// Each test gets its own module folder, audio setting and control object, so nothing set through
// one test's object reaches the next.
struct ComparisonDispatchTest : ::testing::Test {
  void SetUp() override {
    setEnvironment("QUILLO_AUDIO", "null");
    layOutDataFolder(QUILLO_ENGLISH_8K, folder.path());
    // The module path goes into the environment before the object exists, so it already holds when
    // the control first looks for its engine and its data folder.
    setEnvironment("QUILLO_MODULE_PATH", (folder / QUILLO_MODULE_FILE_NAME).c_str());
    object.Attach(control::QuilloObject::create());
    ASSERT_TRUE(object);
  }
  void TearDown() override { unsetEnvironment("QUILLO_MODULE_PATH"); }

  // The method's result as an integer (booleans as 1 or 0) or text.
  ScopedVariant call(DISPID id, std::vector<VARIANT> argsInOrder = {}) {
    // Invoke expects the arguments last first, so the caller's order is reversed here. The copies
    // are shallow: a BSTR in them is the same pointer as in argsInOrder.
    std::vector<VARIANT> reversed(argsInOrder.rbegin(), argsInOrder.rend());
    DISPPARAMS p{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    ScopedVariant result;
    EXPECT_EQ(object->Invoke(id, IID_NULL, 0x409, DISPATCH_METHOD, &p, result.ReleaseAndGetAddressOf(), nullptr,
                             nullptr),
              S_OK)
        << id;
    // The strings are freed once, after the call and through the caller's list. Clearing the
    // reversed copies as well would free each BSTR twice.
    for (VARIANT& v : argsInOrder) VariantClear(&v);
    return result;
  }
  int32_t number(DISPID id, std::vector<VARIANT> args = {}) {
    const ScopedVariant v = call(id, std::move(args));
    // A true VARIANT_BOOL is -1, so it is folded to 1 to let the tests compare booleans and counts
    // alike.
    return v->vt == VT_BOOL ? (v->boolVal ? 1 : 0) : v->lVal;
  }
  // The temporary variant lives until the end of the full expression, so its BSTR is still valid
  // while it is converted.
  std::string text(DISPID id) { return utf8FromBstr(call(id)->bstrVal); }
  static VARIANT str(const std::string& s) {
    VARIANT v{};
    v.vt = VT_BSTR;
    v.bstrVal = bstrFromUtf8(s);
    return v;
  }
  static VARIANT i4(int32_t n) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = n;
    return v;
  }

  TempFolder folder;
  // Declared after the folder so that it is destroyed first: the control lets go of its files
  // before the folder is removed.
  ComPtr<control::QuilloObject> object;
};

TEST_F(ComparisonDispatchTest, AHostStartsTheComparerSetsASentenceAndReadsItsResults) {
  writeWav(folder / "teacher.wav", speak("please open the window", {"en-us", 160}, recorded(8000)), 8000);
  EXPECT_EQ(number(19), 1);  // CMPInit
  EXPECT_EQ(number(19), 0);  // a second CMPInit
  EXPECT_EQ(number(21, {str("please() open(OW P AH N) the() window()"), str("teacher.wav")}), 1);
  EXPECT_EQ(number(26), 4);  // CMPGetWordCount before any comparison
  // Every word is followed by a space, the last one too, and the pronunciation given for "open" is
  // not part of the text.
  EXPECT_EQ(text(28), "please open the window ");
  EXPECT_EQ(number(22), 0);  // CMPDoASR without a take
  EXPECT_EQ(number(23), 0);
  // Index 300 lies far past the four words and gives 0 instead of an error.
  EXPECT_EQ(number(27, {i4(300)}), 0);
  call(20);  // CMPRelease
  // After the release the same kind of input is refused, although teacher.wav is still in the
  // folder.
  EXPECT_EQ(number(21, {str("a()"), str("teacher.wav")}), 0);
}

}  // namespace
}  // namespace quillo::testing

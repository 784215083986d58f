// A host's view: the registration tool registers the built module in a
// registry file of the test's own, then this process, which has not loaded
// the module, creates the control by its program identifier and drives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/com/com_interfaces.h"
#include "platform/registry/activation.h"
#include "platform/shell/shell.h"
#include "tests/support/temp_folder.h"

namespace quillo::platform {
namespace {

namespace fs = std::filesystem;
using quillo::testing::TempFolder;

// Runs the registration tool as a child process on a registry file in a temporary folder, then
// resolves program identifiers from that file in this process and creates the objects. The file's
// path reaches both sides through the QUILLO_REGISTRY environment variable, so it is set before
// anything else happens. Registration has to come before creation. Other tests read the tool's
// printed text to see what unregistering leaves, what the listing shows and how a damaged file is
// treated.
const com::IID kDQuillo{0x86358988, 0x519B, 0x4787, {0x8B, 0x1D, 0x64, 0xE1, 0xDE, 0x2C, 0xDE, 0x3F}};

// Collects standard output in pieces until the command closes it, so lines longer than the buffer
// are joined again. Standard error is included only if the command redirects it. The exit status
// is dropped, and a command that cannot be started gives an empty string.
std::string output(const std::string& command) {
  std::FILE* p = popen(command.c_str(), "r");
  std::string text;
  char buffer[512];
  while (p && std::fgets(buffer, sizeof buffer, p)) text += buffer;
  if (p) pclose(p);
  return text;
}

struct ModuleCreationTest : ::testing::Test {
  TempFolder folder;
  // Built from folder, so it must stay declared after it.
  fs::path file = folder.path() / "creation.reg";
  std::string tool = QUILLO_REGTOOL;
  std::string module = QUILLO_MODULE;
  void SetUp() override {
    // The last argument replaces a value already set, such as the path of the test before.
    setenv("QUILLO_REGISTRY", file.c_str(), 1);
    setenv("QUILLO_AUDIO", "null", 1);
  }
  // The single quotes keep a tool path with spaces in one piece. Only standard output is
  // discarded, so error messages still show in the test log.
  int regtool(const std::string& args) { return runCommand("'" + tool + "' " + args + " >/dev/null"); }
};

TEST_F(ModuleCreationTest, CreatesTheControlByItsProgramIdentifierAndDrivesIt) {
  ASSERT_EQ(regtool("register '" + module + "'"), 0);
  auto registry = makeComponentRegistry();
  com::IDispatch* control = nullptr;
  ASSERT_EQ(createInstance(*registry, "QUILLO.QuilloCtrl.1", kDQuillo, reinterpret_cast<void**>(&control)), com::S_OK);
  ASSERT_TRUE(control);

  com::OLECHAR name[] = u"GetInfo";
  // The call takes an array of names; here it holds one, matching the count of 1 passed below.
  com::OLECHAR* names[] = {name};
  com::DISPID dispid = 0;
  ASSERT_EQ(control->GetIDsOfNames(com::IID_NULL, names, 1, 0x409, &dispid), com::S_OK);
  // The same number the listing test expects in front of GetInfo.
  EXPECT_EQ(dispid, 57);
  com::DISPPARAMS none{};
  com::VARIANT result{};
  ASSERT_EQ(control->Invoke(dispid, com::IID_NULL, 0x409, com::DISPATCH_METHOD, &none, &result, nullptr, nullptr),
            com::S_OK);
  EXPECT_EQ(result.vt, com::VT_R4);
  EXPECT_EQ(result.fltVal, 2.0f);
  // Creation handed this test a reference, which it gives back here.
  control->Release();

  com::IUnknown* page = nullptr;
  EXPECT_EQ(createInstance(*registry, "QUILLO.QuilloPropPage.1", com::IID_IUnknown, reinterpret_cast<void**>(&page)),
            com::S_OK);
  ASSERT_TRUE(page);
  page->Release();
}

TEST_F(ModuleCreationTest, AfterUnregisteringNeitherProgramIdentifierResolves) {
  ASSERT_EQ(regtool("register '" + module + "'"), 0);
  ASSERT_EQ(regtool("unregister '" + module + "'"), 0);
  auto registry = makeComponentRegistry();
  for (const char* progId : {"QUILLO.QuilloCtrl.1", "QUILLO.QuilloPropPage.1"}) {
    com::IUnknown* object = nullptr;
    EXPECT_EQ(createInstance(*registry, progId, com::IID_IUnknown, reinterpret_cast<void**>(&object)),
              CO_E_CLASSSTRING);
    EXPECT_EQ(object, nullptr);
  }
  const std::string listing = output("'" + tool + "' list");
  // The category descriptions outlive the classes: unregistering removes the program identifiers
  // but not these texts.
  EXPECT_NE(listing.find("\"Controls safely scriptable!\""), std::string::npos) << listing;
  EXPECT_NE(listing.find("\"Controls safely initializable from persistent data!\""), std::string::npos) << listing;
}

TEST_F(ModuleCreationTest, TheListingShowsMethodsFromTheTypeLibraryFile) {
  ASSERT_EQ(regtool("register '" + module + "'"), 0);
  const std::string listing = output("'" + tool + "' list");
  for (const char* line : {"QUILLO.QuilloCtrl.1 {A544A43C-6118-451C-B482-B98D1B64D494} ",
                           "site lock: (no outside page; local hosts only)",
                           "type library QUILLOLib {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1",
                           "    6 void SetMicVolume(long volume)\n",
                           "    12 void ASRInputSentence(long count, BSTR sen1, BSTR sen2, BSTR sen3, BSTR sen4)\n",
                           "    57 float GetInfo()\n", "  dispinterface _DQuilloEvents\n    1 void EventEndReco()\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
}

TEST_F(ModuleCreationTest, ADamagedRegistryFailsRegistrationWithoutCrashOrLoss) {
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fputs("quillo-registry 1\n[QUILLO.Kept.1]\n", f); std::fclose(f); }
  // The file just written has a header and a key but no closing end line, which makes it damaged.
  const std::string before = output("cat '" + file.string() + "'");
  const std::string message = output("'" + tool + "' register '" + module + "' 2>&1");
  EXPECT_NE(message.find("0x80040200"), std::string::npos) << message;
  EXPECT_EQ(output("cat '" + file.string() + "'"), before);
}

}  // namespace
}  // namespace quillo::platform

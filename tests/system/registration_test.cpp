// The module's registration steps over a registry file and over a registry
// that refuses a chosen update.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "control/class_factory.h"
#include "control/property_page.h"
#include "control/registration.h"
#include "control/quillo_type_library.h"
#include "platform/registry/activation.h"
#include "platform/registry/component_categories.h"
#include "platform/registry/guid_text.h"
#include "tests/support/temp_folder.h"

// The trace goes to standard error, where the tests read it.
static const bool traceToStderr = setenv("QUILLO_TRACE", "stderr", 1) == 0;

namespace quillo::control {
namespace {

namespace fs = std::filesystem;
using quillo::testing::TempFolder;
using platform::RegistryKey;
using platform::registryValue;
using platform::RegistryStatus;

// Calls registerServer and unregisterServer directly and checks the registry tree, the file's
// text, the result codes and the trace. The fixture works on a real registry file, while
// RefusingRegistry keeps its tree in memory and fails one chosen update, which shows each step's
// own code. Registering writes the type library, the control class, the page class and then the
// categories; it stops at the first failure and keeps what was already written. The type library
// file must lie beside the module path beforehand, which SetUp arranges.
const ClassFactory<QuilloObject> controlFactory(kControlClass);
const ClassFactory<CQuilloPropPage> pageFactory(kPropPageClass);
// The order fixes the update numbers used further down: the control's class is update 2 and the
// page's is update 3.
const std::array<const RegisteredClass*, 2> classes = {&controlFactory, &pageFactory};

const std::string kControl = "CLSID\\{A544A43C-6118-451C-B482-B98D1B64D494}";
const std::string kPage = "CLSID\\{1C16AB8A-BD7C-4325-AF17-983AFE45574B}";
const std::string kLibrary = "TypeLib\\{B45B7533-D70D-4AAD-A049-F5B808DCB964}";
// This identifier and the next differ in one digit: 802 is for initializing, 801 for scripting.
const std::string kInitCategory = "Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}";
const std::string kScriptCategory = "Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}";

// The members build on one another from top to bottom, so their order matters. No module file is
// created: its path is written into the registry as text, and its folder is where the type library
// is looked for.
struct RegistrationTest : ::testing::Test {
  TempFolder temp;
  fs::path folder = temp.path();
  std::string module = (folder / "module" / "libquillo.so").string();
  std::string typeLibrary = (folder / "module" / "quillo.typelib").string();
  fs::path file = folder / "registry";
  std::unique_ptr<platform::ComponentRegistry> registry = platform::makeFileRegistry(file.string());

  void SetUp() override {
    // Opening a stream for writing does not create folders, so this comes first.
    fs::create_directories(folder / "module");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // test body starts.
    std::ofstream(typeLibrary) << platform::typeLibraryToText(quilloTypeLibrary());
  }

  // Gives a copy of the tree as it is now. A copy taken earlier does not follow later updates and
  // has to be read again.
  RegistryKey entries() {
    RegistryKey root;
    EXPECT_EQ(registry->read(root), RegistryStatus::Ok);
    return root;
  }
  // The raw bytes, for comparing whole files; a file that does not exist gives an empty string.
  std::string fileText() {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(RegistrationTest, WritesTheClassesTypeLibraryAndCategories) {
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  const RegistryKey root = entries();
  const struct {
    std::string key, name, data;
  } expected[] = {
      {"QUILLO.QuilloCtrl.1", "", "Quillo Control"},
      {"QUILLO.QuilloCtrl.1\\CLSID", "", "{A544A43C-6118-451C-B482-B98D1B64D494}"},
      {kControl, "", "Quillo Control"},
      {kControl + "\\ProgID", "", "QUILLO.QuilloCtrl.1"},
      {kControl + "\\InprocServer32", "", module},
      {kControl + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kControl + "\\ToolboxBitmap32", "", module + ", 1"},
      {kControl + "\\MiscStatus", "", "0"},
      {kControl + "\\MiscStatus\\1", "", "131473"},
      {kControl + "\\TypeLib", "", "{B45B7533-D70D-4AAD-A049-F5B808DCB964}"},
      {kControl + "\\Version", "", "1.1"},
      {kControl + "\\SiteLock", "Sites", ""},
      {"QUILLO.QuilloPropPage.1\\CLSID", "", "{1C16AB8A-BD7C-4325-AF17-983AFE45574B}"},
      {kPage, "", "Quillo Property Page"},
      {kPage + "\\InprocServer32", "", module},
      {kLibrary + "\\1.1", "", "QUILLOLib"},
      {kLibrary + "\\1.1\\0\\linux64", "", typeLibrary},
      {kInitCategory, "409", "Controls safely initializable from persistent data!"},
      {kScriptCategory, "409", "Controls safely scriptable!"},
  };
  // A missing value equals no text, not even an empty one, so the Sites row demands that the value
  // exists and is empty.
  for (const auto& e : expected) EXPECT_EQ(registryValue(root, e.key, e.name), e.data) << e.key << " " << e.name;
  // These keys say something just by being there, so their presence is checked and not a value.
  for (const std::string& key : {kControl + "\\Control",
                                kControl + "\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}",
                                kControl + "\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"})
    EXPECT_TRUE(root.find(key)) << key;
  // Unlike the control, the page states no threading model.
  EXPECT_FALSE(registryValue(root, kPage + "\\InprocServer32", "ThreadingModel"));
  EXPECT_FALSE(root.find(kControl + "\\Insertable"));
  EXPECT_FALSE(root.find(kPage + "\\Implemented Categories"));
}

TEST_F(RegistrationTest, RegisteringTwiceLeavesOneSetOfEntries) {
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  const std::string once = fileText();
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  // Comparing the full text also catches a repeated or reordered entry that looking up single
  // values would miss.
  EXPECT_EQ(fileText(), once);
}

TEST_F(RegistrationTest, UnregisteringRemovesTheClassesAndKeepsTheCategoryDescriptions) {
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  ASSERT_EQ(unregisterServer(*registry, module, classes), com::S_OK);
  const RegistryKey root = entries();
  EXPECT_FALSE(platform::classIdOf(root, "QUILLO.QuilloCtrl.1"));
  EXPECT_FALSE(platform::classIdOf(root, "QUILLO.QuilloPropPage.1"));
  EXPECT_FALSE(root.find(kControl));
  EXPECT_FALSE(root.find(kPage));
  EXPECT_FALSE(root.find(kLibrary));
  EXPECT_EQ(registryValue(root, kInitCategory, "409"), "Controls safely initializable from persistent data!");
  EXPECT_EQ(registryValue(root, kScriptCategory, "409"), "Controls safely scriptable!");
  // Unregistering what is not registered succeeds and changes nothing.
  const std::string after = fileText();
  EXPECT_EQ(unregisterServer(*registry, module, classes), com::S_OK);
  EXPECT_EQ(fileText(), after);
}

TEST_F(RegistrationTest, OtherEntriesAndAFilledSiteLockListStay) {
  ASSERT_EQ(registry->update([](RegistryKey& r) { r.create("Other.Thing.1\\CLSID").setValue("", "{X}"); }),
            RegistryStatus::Ok);
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  // Fills the list that registering created empty. The second registration must keep it, so the
  // empty list is written only when none is there.
  ASSERT_EQ(registry->update([](RegistryKey& r) {
    r.create(kControl + "\\SiteLock").setValue("Sites", "https://lessons.example.org");
  }),
            RegistryStatus::Ok);
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  RegistryKey root = entries();
  EXPECT_EQ(registryValue(root, kControl + "\\SiteLock", "Sites"), "https://lessons.example.org");
  ASSERT_EQ(unregisterServer(*registry, module, classes), com::S_OK);
  // Read again, since the copy from before still shows the tree as it was prior to unregistering.
  root = entries();
  EXPECT_EQ(registryValue(root, "Other.Thing.1\\CLSID"), "{X}");
}

TEST_F(RegistrationTest, AMissingOrDamagedTypeLibraryFailsTheFirstStep) {
  // The null pointer stands for no file at all; the other text has a valid start but no end.
  for (const char* text : {static_cast<const char*>(nullptr), "quillo-typelib 1\nlibrary QUILLOLib\n"}) {
    // Removing a file that is already gone is no error, so this also works after the round that
    // left none.
    fs::remove(typeLibrary);
    if (text) std::ofstream(typeLibrary) << text;
    EXPECT_EQ(registerServer(*registry, module, classes), SELFREG_E_TYPELIB);
    // The type library comes before the classes, so a failure there leaves no class behind.
    EXPECT_FALSE(platform::classIdOf(entries(), "QUILLO.QuilloCtrl.1"));
  }
}

TEST_F(RegistrationTest, ADamagedOrUnreadableRegistryGivesTheErrorCodesAndStaysAsItWas) {
  ASSERT_EQ(registerServer(*registry, module, classes), com::S_OK);
  const std::string whole = fileText();
  // The first text loses the closing end line and the line break before it, the second stops soon
  // after the header, and the third has no header.
  for (const std::string& text : {whole.substr(0, whole.size() - 5), whole.substr(0, 40), std::string("garbage")}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(registerServer(*registry, module, classes), SELFREG_E_TYPELIB);
    // Unregistering also begins with the type library, hence the same code as for registering.
    EXPECT_EQ(unregisterServer(*registry, module, classes), SELFREG_E_TYPELIB);
    EXPECT_EQ(fileText(), text);
  }
  fs::remove(file);
  // A folder in the file's place can be found but not read as a file: a failure to read, where the
  // texts above were failures to parse.
  fs::create_directories(file);
  EXPECT_EQ(registerServer(*registry, module, classes), SELFREG_E_TYPELIB);
  EXPECT_EQ(unregisterServer(*registry, module, classes), SELFREG_E_TYPELIB);
}

// Appears in the error text only; no such file is opened.
constexpr const char* kRefusedFile = "/registry/file";

// A registry in memory whose n-th update fails, as a read-only file system would refuse it.
struct RefusingRegistry final : platform::ComponentRegistry {
  RegistryKey root;
  // Counted from 1, so 0 refuses nothing.
  int refuse = 0;
  RegistryStatus refusal = RegistryStatus::Unwritable;
  // Counts the refused update as well, so after a failure it tells which step was the last one
  // tried.
  int updates = 0;
  RegistryStatus read(RegistryKey& out) override {
    out = root;
    return RegistryStatus::Ok;
  }
  RegistryStatus update(const std::function<void(RegistryKey&)>& change) override {
    // Counting comes before comparing, which makes the first update number 1. A refused change is
    // not applied to the tree, and later updates would succeed again.
    if (++updates == refuse) {
      // Records the cause, which the trace test below expects to find after the step's own line.
      fail(platform::errnoError("rename " + std::string(kRefusedFile), EROFS));
      return refusal;
    }
    change(root);
    return RegistryStatus::Ok;
  }
};

TEST_F(RegistrationTest, EachStepReportsItsOwnCodeAndKeepsTheStepsBefore) {
  // Updates in order: type library, control class, page class, then per
  // category its description and the control's mark.
  const struct {
    int refuse;
    RegistryStatus refusal;
    // For the type library and class steps the code depends on the step alone. For the category
    // steps it follows the refusal: unwritable, corrupt and unreadable each have their own.
    com::HRESULT result;
    const char* doneBefore;  // a key the steps before wrote
  } cases[] = {
      {1, RegistryStatus::Unwritable, SELFREG_E_TYPELIB, nullptr},
      {2, RegistryStatus::Unwritable, SELFREG_E_CLASS, "TypeLib"},
      {3, RegistryStatus::Corrupt, SELFREG_E_CLASS, "QUILLO.QuilloCtrl.1"},
      {4, RegistryStatus::Unwritable, platform::kCategoryWriteFailed, "QUILLO.QuilloPropPage.1"},
      {5, RegistryStatus::Corrupt, platform::kCategoryRegistryCorrupt, "Component Categories"},
      {7, RegistryStatus::Unreadable, platform::kCategoryReadFailed,
       "CLSID\\{A544A43C-6118-451C-B482-B98D1B64D494}\\Implemented Categories"},
  };
  for (const auto& c : cases) {
    // A new registry for each row, so the keys found were written in this run. With refuse 5,
    // update 4 has written the first category's description and the control's mark for it is
    // refused.
    RefusingRegistry refusing;
    refusing.refuse = c.refuse;
    refusing.refusal = c.refusal;
    EXPECT_EQ(registerServer(refusing, module, classes), c.result) << "update " << c.refuse;
    EXPECT_EQ(refusing.updates, c.refuse) << "stopped at the failing step";
    // The first step has nothing before it.
    if (c.doneBefore) {
      EXPECT_TRUE(refusing.root.find(c.doneBefore)) << c.doneBefore;
    }
  }
  // Unregistering takes the type library first and then the two classes, so updates 2 and 3 share
  // one code.
  for (const auto& [refuse, result] : {std::pair{1, SELFREG_E_TYPELIB}, {2, SELFREG_E_CLASS}, {3, SELFREG_E_CLASS}}) {
    RefusingRegistry refusing;
    refusing.refuse = refuse;
    EXPECT_EQ(unregisterServer(refusing, module, classes), result) << "update " << refuse;
  }
}

TEST_F(RegistrationTest, ARefusedStepTracesTheRegistrysCauseAfterItsOwnLine) {
  RefusingRegistry refusing;
  refusing.refuse = 2;  // the control's class
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(registerServer(refusing, module, classes), SELFREG_E_CLASS);
  // The system's message is built at run time because its wording belongs to the C library.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Cann't register class\ncause: rename /registry/file: " + std::string(std::strerror(EROFS)) + " (code " +
                std::to_string(EROFS) + ")\n");

  // A registry file that cannot be written: a plain file stands where its folder goes.
  std::ofstream(folder / "plain") << "x";
  // Since plain is a file, any path below it fails with ENOTDIR.
  const auto unwritable = platform::makeFileRegistry((folder / "plain" / "registry").string());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(registerServer(*unwritable, module, classes), SELFREG_E_TYPELIB);
  const std::string traced = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(unwritable->lastError().code, ENOTDIR);
  // A search from the end limited to position 0 tests how the text begins. The type library step
  // has no line of its own, so the cause comes first.
  EXPECT_EQ(traced.rfind("cause: ", 0), 0u) << traced;
  EXPECT_NE(traced.find((folder / "plain").string()), std::string::npos) << traced;
  EXPECT_NE(traced.find(std::string(std::strerror(ENOTDIR)) + " (code " + std::to_string(ENOTDIR) + ")\n"),
            std::string::npos)
      << traced;
}

TEST(CategoryDescription, IsCutTo127Characters) {
  RefusingRegistry registry;
  // 120 letters and 10 accented ones make 130 characters but 140 bytes in UTF-8. The cut keeps 120
  // + 7 = 127 characters, which are 134 bytes, so it counts characters and splits none.
  const std::string longText = std::string(120, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
  const com::GUID catid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  ASSERT_EQ(platform::registerCategory(registry, catid, 0x409, longText), com::S_OK);
  // The language 0x409 becomes the value name 409, in hexadecimal without a prefix.
  const auto stored = registryValue(registry.root, "Component Categories\\" + platform::guidToText(catid), "409");
  EXPECT_EQ(stored, std::string(120, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
}

}  // namespace
}  // namespace quillo::control

// The module folder's "sentrec.dll" as a host finds its calls: by ordinal,
// initialise 1, release 2, recognise 3, add pronunciation 5, and nothing
// at 4; and the calls work through those ordinals.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "sentrec/sentrec.h"

namespace {

struct Module {
  Module() : handle(LoadLibraryA(QUILLO_MODULE_DIR "/sentrec.dll")) {}
  ~Module() {
    if (handle) FreeLibrary(handle);
  }
  FARPROC at(WORD ordinal) const { return GetProcAddress(handle, MAKEINTRESOURCEA(ordinal)); }
  // The call at `ordinal` as the header declares it.
  template <class Call>
  Call* call(WORD ordinal) const {
    return reinterpret_cast<Call*>(reinterpret_cast<void (*)()>(at(ordinal)));
  }
  HMODULE handle;
};

TEST(SentrecOrdinals, EachCallAtItsOrdinalAndNoneAtFour) {
  const Module sentrec;
  ASSERT_NE(sentrec.handle, nullptr);
  const struct {
    WORD ordinal;
    const char* name;
  } calls[] = {{1, "SentrecInitialise"}, {2, "SentrecRelease"}, {3, "SentrecRecognise"},
               {5, "SentrecAddPronunciation"}};
  for (const auto& call : calls) {
    ASSERT_NE(sentrec.at(call.ordinal), nullptr) << call.ordinal;
    EXPECT_EQ(sentrec.at(call.ordinal), GetProcAddress(sentrec.handle, call.name)) << call.name;
  }
  EXPECT_EQ(sentrec.at(4), nullptr);
  EXPECT_EQ(sentrec.at(6), nullptr);
}

TEST(SentrecOrdinals, TheRecognizerStartsFromTheEnFolderThroughThem) {
  const Module sentrec;
  ASSERT_NE(sentrec.handle, nullptr);
  const auto initialise = sentrec.call<decltype(SentrecInitialise)>(1);
  const auto release = sentrec.call<decltype(SentrecRelease)>(2);
  const auto addPronunciation = sentrec.call<decltype(SentrecAddPronunciation)>(5);
  ASSERT_TRUE(initialise && release && addPronunciation);
  EXPECT_EQ(addPronunciation("glorb", "G L AO R B"), 0) << "no recognizer runs yet";
  ASSERT_EQ(initialise(QUILLO_MODULE_DIR "\\EN\\"), 1);
  EXPECT_EQ(addPronunciation("glorb", "G L AO R B"), 1);
  EXPECT_EQ(release(), 1);
}

}  // namespace

// The type library generated from the method table, and its text form.
#include <gtest/gtest.h>

#include "control/method_table.h"
#include "control/quillo_type_library.h"

namespace quillo::control {
namespace {

// Checks the generated library against the table it comes from, so a method added to the table
// needs no change here.
TEST(TypeLibrary, DescribesEveryMethodOfTheTable) {
  const platform::TypeLibrary library = quilloTypeLibrary();
  // An assertion that ends the test, because the next line indexes the list.
  ASSERT_EQ(library.interfaces.size(), 2u);
  const auto& methods = library.interfaces[0].methods;
  ASSERT_EQ(methods.size(), static_cast<size_t>(kMethodCount));
  for (const MethodInfo& m : kMethods) {
    // Dispids count from 1 and the list from 0, so dispid 30 is found at index 29. This holds only
    // while the table's dispids run from 1 to kMethodCount without gaps.
    const auto& d = methods[m.dispid - 1];
    EXPECT_EQ(d.dispid, m.dispid);
    EXPECT_EQ(d.name, m.name);
    ASSERT_EQ(d.params.size(), m.paramCount) << m.name;
    for (int i = 0; i < m.paramCount; ++i) EXPECT_EQ(d.params[i].name, m.params[i].name);
  }
  EXPECT_EQ(library.major, 1);
  EXPECT_EQ(library.minor, 1);
}

TEST(TypeLibrary, TextHasTheMethodLinesAndReadsBack) {
  // The expected lines include their line ends, so a method that gained a parameter would no
  // longer match. The comparison at the end covers what these samples leave out, by reading the
  // whole text back.
  const platform::TypeLibrary library = quilloTypeLibrary();
  const std::string text = platform::typeLibraryToText(library);
  for (const char* line : {"library QUILLOLib {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1\n",
                           "dispinterface _DQuillo {86358988-519B-4787-8B1D-64E1DE2CDE3F}\n",
                           "method 30 void ASRInputIntonation short nCount float sen1 float sen2 float sen3 float sen4\n",
                           "method 9 double GetZoom\n", "method 52 BOOL CreateUserDir BSTR strName\n",
                           "method 2 void EventEndPlay\n",
                           "coclass Quillo {A544A43C-6118-451C-B482-B98D1B64D494} _DQuillo _DQuilloEvents\nend\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(platform::typeLibraryFromText(text), library);
}

TEST(TypeLibrary, RejectsDamagedText) {
  const std::string good = platform::typeLibraryToText(quilloTypeLibrary());
  // Four characters are the length of the closing "end" line, so the second case loses just that.
  // The handwritten ones have a version without its minor part, no interface line, a dispid that
  // is no number, and the type name int; the last has text after the end.
  const std::string cases[] = {
      "",
      good.substr(0, good.size() - 4),
      good.substr(0, good.size() / 2),
      "quillo-typelib 1\nlibrary QUILLOLib {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1\nend\n",
      "quillo-typelib 1\nlibrary Q {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1\nmethod 1 void A\n",
      "quillo-typelib 1\nlibrary Q {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1\ndispinterface I "
      "{86358988-519B-4787-8B1D-64E1DE2CDE3F}\nmethod x void A\ncoclass C {A544A43C-6118-451C-B482-B98D1B64D494} I I\nend\n",
      "quillo-typelib 1\nlibrary Q {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1\ndispinterface I "
      "{86358988-519B-4787-8B1D-64E1DE2CDE3F}\nmethod 1 int A\ncoclass C {A544A43C-6118-451C-B482-B98D1B64D494} I I\nend\n",
      good + "more\n",
  };
  for (const auto& text : cases) EXPECT_FALSE(platform::typeLibraryFromText(text)) << text;
}

}  // namespace
}  // namespace quillo::control

// A library loaded at run time: what a machine without it, or with another version of it, is
// told, since the game then runs without that part and says why in one log line.
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

using engine::SharedLibrary;

TEST(SharedLibrary, FindsFunctionsAndNamesWhatIsMissing) {
  using Strlen = unsigned long (*)(const char*);
  Strlen strlenFn = nullptr, missing = nullptr, after = nullptr;
  SharedLibrary libc("libc.so.6");
  libc.Find("strlen", strlenFn);
  ASSERT_TRUE(libc.Ok()) << libc.Error();
  ASSERT_NE(strlenFn, nullptr);
  EXPECT_EQ(strlenFn("hoop"), 4u);

  libc.Find("no_such_function_here", missing).Find("strlen", after);
  EXPECT_FALSE(libc.Ok());
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(libc.Error().find("libc.so.6 has no no_such_function_here"), std::string::npos) << libc.Error();

  SharedLibrary absent("libhoopflick-absent.so.9");
  absent.Find("strlen", strlenFn);
  EXPECT_FALSE(absent.Ok());
  EXPECT_EQ(strlenFn, nullptr);
  EXPECT_NE(absent.Error().find("cannot load libhoopflick-absent.so.9"), std::string::npos) << absent.Error();
}

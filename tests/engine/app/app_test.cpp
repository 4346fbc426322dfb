/*
 * Runs made-up command lines through App::Parse and App::Main inside the test process and checks
 * the returned code, the options and the printed text. The flags, options, identity and line check
 * are registered once, by a static initializer that runs before the tests, so the tests share
 * them. The local Parse helper builds argv, captures both streams and hands back a Parsed. In its
 * code, -1 means the line was taken and the program may go on, 0 that help or version was printed,
 * and 2 that the line was refused.
 */
#include "engine/app/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app_identity.h"

using engine::App;
using engine::AppOptions;

namespace {

// What a program adds before main; this test program is such a program.
[[maybe_unused]] const bool kAdded = [] {
  engine::AppIdentity::Set({"sample", "Sample App", "Sample: a program of the engine.", "1.2.3"});
  App::AddFlag("--fast", "Skip the waits");
  App::AddOption("--mode", "Mode: calm (default) or wild", "calm", {"calm", "wild"});
  App::AddOption("--name", "Any name", "");
  // The check sees the options together after they are read. An empty string lets the line pass;
  // other text is the reason shown to the user.
  App::AddCommandLineCheck([](const AppOptions& o) -> std::string {
    if (o.Flag("--fast") && o.Value("--name") == "Slow") return "--fast does not go with --name Slow";
    return {};
  });
  return true;
}();

struct Parsed {
  int code = 0;
  AppOptions options;
  std::string out, err;
};

// Takes the arguments by value because argv needs writable strings that live through the call. The
// program name goes in first: inserting after the pointers were gathered could move the strings
// and leave the pointers dangling.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "sample");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.code = App::Parse(static_cast<int>(argv.size()), argv.data(), r.options);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

}  // namespace

TEST(AppCommandLine, TheProgramsOwnFlagsAndOptionsParseBesideTheEngines) {
  const Parsed given = Parse({"--headless", "--fast", "--mode", "wild", "--name", "Ann"});
  ASSERT_EQ(given.code, -1) << given.err;
  EXPECT_TRUE(given.options.headless);
  EXPECT_TRUE(given.options.Flag("--fast"));
  EXPECT_EQ(given.options.Value("--mode"), "wild");
  EXPECT_EQ(given.options.Value("--name"), "Ann");

  const Parsed plain = Parse({});
  ASSERT_EQ(plain.code, -1) << plain.err;
  EXPECT_FALSE(plain.options.Flag("--fast"));
  EXPECT_EQ(plain.options.Value("--mode"), "calm");
  // Asking for an option nobody registered gives an empty string instead of failing.
  EXPECT_EQ(plain.options.Value("--never-added"), "");
  // Before Main, the options read as their defaults.
  EXPECT_FALSE(App::Options().Flag("--fast"));
  // The earlier "wild" went into that call's own AppOptions, so the program-wide ones still say
  // calm.
  EXPECT_EQ(App::Options().Value("--mode"), "calm");
}

TEST(AppCommandLine, HelpListsEverythingUnderTheProgramsNames) {
  const Parsed help = Parse({"--help"});
  EXPECT_EQ(help.code, 0);
  // rfind with position 0 can only match at the start, so this tests a prefix: the description
  // must be the very first output.
  EXPECT_EQ(help.out.rfind("Sample: a program of the engine.\nUsage: sample", 0), 0u) << help.out;
  const std::size_t engineFlag = help.out.find("--screenshot");
  const std::size_t own = help.out.find("--fast");
  ASSERT_NE(engineFlag, std::string::npos);
  ASSERT_NE(own, std::string::npos);
  EXPECT_LT(engineFlag, own) << "the program's own flags come after the engine's";
  EXPECT_NE(help.out.find("--mode TEXT:{calm,wild}"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("$XDG_DATA_HOME/sample"), std::string::npos);

  const Parsed version = Parse({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "sample 1.2.3\n");
}

TEST(AppCommandLine, ABadValueIsABadCommandLine) {
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--mode", "moon"}, {"--fast", "stray"}, {"--mode"}, {"--name", "Slow", "--fast"}}) {
    // In order: a value outside the listed choices, a stray word, an option without its value, and
    // a pair that only the registered check refuses.
    const Parsed r = Parse(bad);
    EXPECT_EQ(r.code, 2) << bad[0];
    EXPECT_EQ(r.err.rfind("sample: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Usage: sample"), std::string::npos) << r.err;
  }
  // The program's check of the whole line names its reason; the same values apart pass.
  EXPECT_NE(Parse({"--name", "Slow", "--fast"}).err.find("--fast does not go with --name Slow"), std::string::npos);
  EXPECT_EQ(Parse({"--name", "Slow"}).code, -1);
}

// The engine's numbers are taken up to their bounds and refused one past them, naming the flag.
TEST(AppCommandLine, ValuesAreReadUpToTheirBounds) {
  // Both sides of --size go from 64 to 8192, so 63 is tried once as width and once as height.
  const struct {
    std::vector<std::string> args;
    const char* refused;  // the flag the message names; nullptr when the line is taken
  } cases[] = {
      {{"--size", "64x64"}, nullptr},
      {{"--size", "8192x8192"}, nullptr},
      {{"--size", "63x960"}, "--size"},
      {{"--size", "540x63"}, "--size"},
      {{"--size", "8193x960"}, "--size"},
      {{"--at", "35791394", "--screenshot", "a.png"}, nullptr},
      {{"--at", "35791395", "--screenshot", "a.png"}, "--at"},
  };
  for (const auto& c : cases) {
    const Parsed r = Parse(c.args);
    EXPECT_EQ(r.code, c.refused ? 2 : -1) << c.args[0] << " " << c.args[1] << ": " << r.err;
    if (c.refused) {
      EXPECT_NE(r.err.find(std::string("sample: ") + c.refused + ":"), std::string::npos) << r.err;
    }
  }
}

TEST(AppMain, WithoutAFirstSceneTheRunAsksForOne) {
  // Parse accepts a line without --scene, as the empty line above showed, so this refusal comes
  // from Main, with the same code 2.
  std::string a0 = "sample", a1 = "--headless", a2 = "--frames", a3 = "1";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
  testing::internal::CaptureStderr();
  const int code = App::Main(4, argv);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("sample: no first scene: pass --scene NAME"), std::string::npos) << err;
}

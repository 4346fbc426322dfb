// Reading a file from outside: a regular file within its bound comes back whole; a directory,
// a named pipe or a device is refused at once (a pipe with no writer must not block the
// reader, /dev/zero must not be read until memory runs out), and so is a file past the bound.
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(RegularFile, OnlyARegularFileWithinItsBoundIsRead) {
  const fs::path dir = fs::temp_directory_path() / ("regular_file_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  constexpr std::size_t kBound = 100 * 1024;  // more than one read's chunk
  std::ofstream(dir / "at_bound") << std::string(kBound, 'a');
  std::ofstream(dir / "past_bound") << std::string(kBound + 1, 'a');
  std::ofstream(dir / "empty");
  fs::create_symlink(dir / "at_bound", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

  struct Case {
    fs::path file;
    std::optional<std::size_t> size;  // nullopt: refused
    const char* says;
  };
  const Case cases[] = {
      {dir / "at_bound", kBound, ""},
      {dir / "link", kBound, ""},
      {dir / "empty", 0, ""},
      {dir / "past_bound", std::nullopt, "it is larger than 100 KiB"},
      {dir / "folder", std::nullopt, "it is a directory"},
      {dir / "pipe", std::nullopt, "it is a named pipe"},
      {"/dev/zero", std::nullopt, "it is a device"},
      {dir / "missing", std::nullopt, "No such file"},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<std::string> text = engine::ReadRegularFile(c.file, kBound, why);
    ASSERT_EQ(text.has_value(), c.size.has_value()) << c.file << ": " << why;
    if (text) {
      EXPECT_EQ(text->size(), *c.size) << c.file;
    }
    EXPECT_NE(why.find(c.says), std::string::npos) << c.file << " gave: " << why;
  }
  fs::remove_all(dir);
}

}  // namespace

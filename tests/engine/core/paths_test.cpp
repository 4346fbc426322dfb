// Where a program finds its content: a build tree's data/ first, then the copy installed under
// the program's prefix, then the source tree; a folder without the marker file is not the
// program's (a data/ of someone else's beside an installed program must not be taken).
#include "engine/core/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/app_identity.h"

namespace fs = std::filesystem;

namespace {

class FindContent : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    engine::Paths::SetContentMarker("marker.json");
  }
  void TearDown() override {
    engine::Paths::SetContentMarker({});
    fs::remove_all(root_);
  }
  // A folder, with the marker in it when `marked`.
  fs::path Folder(const fs::path& relative, bool marked = true) {
    fs::create_directories(root_ / relative);
    if (marked) std::ofstream(root_ / relative / "marker.json") << "{}";
    return root_ / relative;
  }
  fs::path root_;
};

TEST_F(FindContent, TakesTheFirstMarkedFolderInOrder) {
  const std::string program = engine::AppIdentity::Get().program;
  const fs::path exe = root_ / "usr/games" / program;
  const fs::path source = Folder("src/data");
  // Nothing installed yet: the source tree.
  EXPECT_EQ(engine::Paths::FindContent(exe, source), source);
  // An installed copy under the program's prefix outranks the source tree; share/games first.
  const fs::path shared = Folder("usr/share/" + program);
  EXPECT_EQ(engine::Paths::FindContent(exe, source), shared);
  const fs::path games = Folder("usr/share/games/" + program);
  EXPECT_EQ(engine::Paths::FindContent(exe, source), games);
  // A build tree's data/ (here two folders above the program) outranks an installed copy.
  const fs::path built = Folder("usr/data");
  EXPECT_EQ(engine::Paths::FindContent(exe, source), built);
}

TEST_F(FindContent, PassesOverFoldersWithoutTheMarker) {
  const std::string program = engine::AppIdentity::Get().program;
  const fs::path exe = root_ / "usr/games" / program;
  Folder("usr/games/data", false);
  Folder("usr/share/games/" + program, false);
  const fs::path shared = Folder("usr/share/" + program);
  EXPECT_EQ(engine::Paths::FindContent(exe, root_ / "none"), shared);
  fs::remove(shared / "marker.json");
  EXPECT_EQ(engine::Paths::FindContent(exe, root_ / "none"), fs::path());
  // A source tree without the marker is no content either.
  EXPECT_EQ(engine::Paths::FindContent(exe, Folder("src/data", false)), fs::path());
  // No executable known (a platform without /proc): only the source tree is looked at.
  EXPECT_EQ(engine::Paths::FindContent({}, Folder("src2/data")), root_ / "src2/data");
}

}  // namespace
